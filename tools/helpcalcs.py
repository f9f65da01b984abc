"""The calculations document (HelpFile/Calcs.rtf): every step of the model calculation."""

W = [600, 1300, 3050, 1100, 2450]      # step, result, formula, unit, meaning
HEAD = ["Step", "Result", "Formula", "Unit", "Meaning"]
ZU = "mol/(m\u00b3\u00b7Pa)"
DU = "mol/(Pa\u00b7h)"


def group(title, rows, *notes):
    blocks = [("head", title), ("table", W, [HEAD] + rows)]
    blocks += [("para", n) for n in notes]
    return blocks


CALCS = [
    ("title", "Zorv Model Calculations"),
    ("para", "Zorv treats the surface soil layer as one well-mixed system of five phases that "
             "share one fugacity f. The phases are numbered i = 1 pore air, 2 pore water, "
             "3 organic matter, 4 mineral matter, 5 roots. The bulk soil is phases 1 to 4 (the "
             "roots excluded); the system is phases 1 to 5. Compute runs the 73 steps below in "
             "this order."),
    ("head", "Symbols of the inputs"),
    ("table", [1800, 4900, 1800], [
        ["Symbol", "Input", "Unit"],
        ["M", "molar mass", "g/mol"],
        ["T_{C}", "data temperature of the chemical properties", "\u00b0C"],
        ["S", "water solubility", "g/m\u00b3"],
        ["P", "vapour pressure", "Pa"],
        ["log Kow", "base-10 logarithm of the octanol-water partition coefficient", "-"],
        ["Koc", "organic carbon-water partition coefficient", "L/kg"],
        ["Kmw", "mineral matter-water partition coefficient", "L/kg"],
        ["t\u00bd", "degradation half-life in soil", "h"],
        ["Dose", "chemical dosage", "kg/ha"],
        ["A", "area of the soil layer", "m\u00b2"],
        ["Y", "depth of the soil layer", "m"],
        ["Y_{D}", "diffusion path length", "m"],
        ["Y_{BL}", "air boundary layer thickness", "m"],
        ["VF(1), VF(2)", "volume fractions of pore air and pore water", "-"],
        ["VF_{R}", "volume fraction of roots", "-"],
        ["LR", "leaching rate", "mm/day"],
        ["B_{air}, B_{water}", "molecular diffusivities in air and in water", "m\u00b2/day"],
        ["f_{OC}", "mass fraction of organic carbon in dry soil", "-"],
        ["f_{OCM}", "mass fraction of organic carbon in organic matter", "-"],
        ["L", "fraction of lipid in roots", "-"],
        ["Den(2) to Den(5)", "densities of pore water, organic matter, mineral matter and roots",
         "kg/m\u00b3"],
    ]),
    ("head", "Constants"),
    ("bullets", [
        "8.314 - the gas constant R, J/(mol\u00b7K).",
        "273.15 - the difference between the Celsius and the Kelvin scale.",
        "2938.425 - the molar mass of air (0.029 kg/mol) times the standard atmospheric "
        "pressure (101325 Pa); divided by R\u00b7T it gives the density of air in kg/m\u00b3.",
        "ln 2 = 0.6931471805599453 - turns a first-order rate constant into a half-time and "
        "back.",
        "24 h/day, 86400 s/day, 10000 cm\u00b2/m\u00b2 and 1000 (L/m\u00b3, g/kg, mm/m) convert "
        "units.",
    ]),
    ("para", "In the formulas, \u00d7 is multiplication, \u00f7 division and ^ raising to a "
             "power. Formulas are evaluated from left to right as written: a \u00d7 b \u00f7 c "
             "is (a \u00d7 b) \u00f7 c and a \u00f7 b \u00f7 c is (a \u00f7 b) \u00f7 c; sums are "
             "added in the order written. Every result is stored in single precision (about seven "
             "significant digits) and later steps use the stored value, so a calculation by hand "
             "may differ in the last digit."),
]

CALCS += group("Chemical properties", [
    ["1", "T_{K}", "T_{C} + 273.15", "K", "absolute temperature"],
    ["2", "Den(1)", "2938.425 \u00f7 8.314 \u00f7 T_{K}", "kg/m\u00b3",
     "density of air (2938.425 \u00f7 8.314 is formed first)"],
    ["3", "VD", "P \u00d7 M \u00f7 8.314 \u00f7 T_{K}", "g/m\u00b3",
     "vapour density: mass of chemical per volume of air at its vapour pressure"],
    ["4", "C_{S}", "S \u00f7 M", "mol/m\u00b3", "molar water solubility"],
    ["5", "H", "P \u00f7 C_{S}", "Pa\u00b7m\u00b3/mol", "Henry's law constant"],
    ["6", "k_{R}", "ln 2 \u00f7 t\u00bd", "1/h", "degradation (reaction) rate constant"],
    ["7", "k_{R,day}", "k_{R} \u00d7 24", "1/day", "the same per day"],
    ["8", "t\u00bd_{day}", "t\u00bd \u00f7 24", "days", "degradation half-life in days"],
])

CALCS += group("Soil composition and partition coefficients", [
    ["9", "f_{OM}", "f_{OC} \u00f7 f_{OCM}", "-", "mass fraction of organic matter in dry soil"],
    ["10", "f_{MM}", "1 - f_{OM}", "-", "mass fraction of mineral matter in dry soil"],
    ["11", "Kom", "Koc \u00d7 f_{OCM}", "L/kg", "organic matter-water partition coefficient"],
    ["12", "Kmm", "Kmw \u00d7 Den(4) \u00f7 1000", "-",
     "mineral matter-water partition coefficient, dimensionless"],
    ["13", "Kaw", "H \u00f7 8.314 \u00f7 T_{K}", "-", "air-water partition coefficient"],
    ["14", "Kow", "10 ^ log Kow", "-", "octanol-water partition coefficient"],
])

CALCS += group("Volumes and masses", [
    ["15", "VF(4)", "(1 - VF(1) - VF(2) - VF_{R}) \u00f7 (f_{OM} \u00d7 Den(4) \u00f7 "
     "((1 - f_{OM}) \u00d7 Den(3)) + 1)", "-", "volume fraction of mineral matter"],
    ["16", "VF(3)", "1 - VF(1) - VF(2) - VF(4) - VF_{R}", "-",
     "volume fraction of organic matter"],
    ["17", "VF_{B}", "VF(2) + VF(1) + VF(3) + VF(4)", "-", "volume fraction of bulk soil"],
    ["18", "V_{T}", "Y \u00d7 A", "m\u00b3", "volume of the layer"],
    ["19", "V_{B}", "V_{T} \u00d7 VF_{B}", "m\u00b3", "volume of bulk soil"],
    ["20", "V(i)", "V_{T} \u00d7 VF(i), for i = 1, 2, 3, 4 in turn", "m\u00b3",
     "volumes of the bulk soil phases"],
    ["21", "V(5)", "V_{T} \u00d7 VF_{R}", "m\u00b3", "volume of roots"],
    ["22", "m(i), m_{B}", "for i = 1, 2, 3, 4 in turn: m(i) = V(i) \u00d7 Den(i), then "
     "m_{B} = m_{B} + m(i), starting from m_{B} = 0", "kg",
     "masses of the bulk soil phases and of bulk (wet) soil; the sum is rounded after each "
     "addition"],
    ["23", "m(5)", "V(5) \u00d7 Den(5)", "kg", "mass of roots"],
    ["24", "Den_{B}", "m_{B} \u00f7 V_{B}", "kg/m\u00b3", "density of bulk (wet) soil"],
    ["25", "m_{dry}", "m(4) + m(3)", "kg", "mass of dry soil: mineral and organic matter"],
    ["26", "m_{OC}", "m_{dry} \u00d7 f_{OC}", "kg", "mass of organic carbon"],
], "Step 15 divides the volume that remains after air, water and roots between mineral and "
   "organic matter so that organic matter makes up the mass fraction f_{OM} of the dry soil and "
   "mineral matter the fraction 1 - f_{OM}; step 16 gives organic matter the rest of that "
   "volume.")

CALCS += group("Z values and fugacity", [
    ["27", "Z(1)", "1 \u00f7 8.314 \u00f7 T_{K}", ZU,
     "pore air: 1/(R\u00b7T) (1 \u00f7 8.314 is formed first)"],
    ["28", "Z(2)", "1 \u00f7 H", ZU, "pore water"],
    ["29", "Z(3)", "Kom \u00d7 Z(2)", ZU, "organic matter"],
    ["30", "Z(4)", "Kmm \u00d7 Z(2)", ZU, "mineral matter"],
    ["31", "Z(5)", "L \u00d7 Kow \u00d7 Z(2)", ZU,
     "roots: their lipid takes up the chemical like octanol"],
    ["32", "G_{A}", "Dose \u00d7 A \u00f7 10", "g",
     "mass of chemical applied (kg/ha times m\u00b2, divided by 10, gives g)"],
    ["33", "N_{T}", "G_{A} \u00f7 M", "mol", "amount of chemical in the system"],
    ["34", "SumVZ", "Z(2) \u00d7 V(2) + Z(1) \u00d7 V(1) + Z(3) \u00d7 V(3) + Z(4) \u00d7 V(4) "
     "+ Z(5) \u00d7 V(5)", "mol/Pa", "fugacity capacity of the whole system"],
    ["35", "f", "N_{T} \u00f7 SumVZ", "Pa", "fugacity, the same in all five phases"],
    ["36", "f_{\u00b5Pa}", "10^6 \u00d7 f", "\u00b5Pa", "fugacity in micropascal (diagram)"],
], "Z(3) is Kom \u00d7 Z(2) as written, without a density factor; the mineral matter "
   "coefficient Kmm of step 12 already contains the mineral matter density.")

CALCS += group("Per-phase amounts and concentrations", [
    ["37", "C(i)", "f \u00d7 Z(i)", "mol/m\u00b3", "concentration in phase i"],
    ["37", "C_{g}(i)", "M \u00d7 C(i)", "g/m\u00b3", "the same in grams"],
    ["37", "C_{\u00b5g}(i)", "C_{g}(i) \u00d7 1000 \u00f7 Den(i)", "\u00b5g/g",
     "concentration per mass of the phase; for pore air Den(1) is the air density of step 2"],
    ["37", "N(i)", "C(i) \u00d7 V(i)", "mol", "amount in phase i"],
    ["37", "G(i)", "M \u00d7 N(i)", "g", "the same in grams"],
    ["37", "Pct(i)", "N(i) \u00d7 100 \u00f7 N_{T}", "%", "share of the amount in the system"],
], "Step 37 computes these six values for phase 1, then for phase 2, and so on to phase 5.")

CALCS += group("Bulk soil and system totals", [
    ["38", "N_{B}", "N(2) + N(1) + N(3) + N(4)", "mol", "amount in bulk soil"],
    ["39", "C_{B}", "N_{B} \u00f7 V_{B}", "mol/m\u00b3", "bulk soil concentration"],
    ["40", "C_{gB}", "C_{B} \u00d7 M", "g/m\u00b3", "the same in grams"],
    ["41", "C_{\u00b5gB}", "C_{gB} \u00d7 1000 \u00f7 Den_{B}", "\u00b5g/g",
     "concentration per mass of wet soil"],
    ["42", "G_{B}", "G(2) + G(1) + G(4) + G(3)", "g",
     "mass of chemical in bulk soil (mineral matter added before organic matter)"],
    ["43", "G_{T}", "N_{T} \u00d7 M", "g", "mass of chemical in the system"],
    ["44", "Pct_{B}", "Pct(2) + Pct(1) + Pct(3) + Pct(4)", "%", "share in bulk soil"],
    ["45", "Pct_{T}", "Pct_{B} + Pct(5)", "%", "share in the whole system, roots included"],
    ["46", "C_{dry}", "G_{B} \u00d7 1000 \u00f7 m_{dry}", "\u00b5g/g",
     "concentration per mass of dry soil"],
])

CALCS += group("Transport and reaction D values", [
    ["47", "B_{air,h}", "B_{air} \u00f7 24", "m\u00b2/h", "diffusivity in air per hour"],
    ["48", "MQ_{air}", "VF(1) ^ (10/3) \u00f7 (VF(2) + VF(1))\u00b2", "-",
     "tortuosity factor of the pore air"],
    ["49", "B_{eff,air}", "MQ_{air} \u00d7 B_{air,h}", "m\u00b2/h",
     "effective diffusivity in pore air"],
    ["50", "D_{air}", "B_{eff,air} \u00d7 A \u00d7 Z(1) \u00f7 Y_{D}", DU,
     "diffusion through pore air"],
    ["51", "B_{water,h}", "B_{water} \u00f7 24", "m\u00b2/h", "diffusivity in water per hour"],
    ["52", "MQ_{water}", "VF(2) ^ (10/3) \u00f7 (VF(2) + VF(1))\u00b2", "-",
     "tortuosity factor of the pore water"],
    ["53", "B_{eff,water}", "MQ_{water} \u00d7 B_{water,h}", "m\u00b2/h",
     "effective diffusivity in pore water"],
    ["54", "D_{water}", "B_{eff,water} \u00d7 A \u00d7 Z(2) \u00f7 Y_{D}", DU,
     "diffusion through pore water"],
    ["55", "B_{air} in cm\u00b2/s", "B_{air} \u00d7 10000 \u00f7 86400", "cm\u00b2/s",
     "diffusivity in air in other units"],
    ["56", "B_{water} in cm\u00b2/s", "B_{water} \u00d7 10000 \u00f7 86400", "cm\u00b2/s",
     "diffusivity in water in other units"],
    ["57", "k_{BL}", "B_{air,h} \u00f7 Y_{BL}", "m/h",
     "mass transfer coefficient of the air boundary layer"],
    ["58", "D_{BL}", "k_{BL} \u00d7 A \u00d7 Z(1)", DU, "transfer across the air boundary layer"],
    ["59", "D_{V}", "1 \u00f7 (1 \u00f7 (D_{water} + D_{air}) + 1 \u00f7 D_{BL})", DU,
     "volatilization"],
    ["60", "Q", "LR \u00d7 A \u00f7 1000 \u00f7 24", "m\u00b3/h",
     "water flow through the layer"],
    ["61", "D_{L}", "Q \u00d7 Z(2)", DU, "leaching"],
    ["62", "D_{R}", "SumVZ \u00d7 k_{R}", DU, "reaction (degradation)"],
    ["63", "D_{T}", "D_{R} + D_{V} + D_{L}", DU, "total of the three loss processes"],
], "Step 59 puts the two diffusion paths through the soil, pore air and pore water side by "
   "side (their D values add), in series with the air boundary layer (their reciprocals add).")

CALCS += group("Loss fluxes", [
    ["64", "J_{X}", "D_{X} \u00d7 f, for X = T, L, V, R in turn", "mol/h",
     "loss flux of each process and in total"],
    ["65", "J_{gX}", "J_{X} \u00d7 M, for X = T, L, V, R in turn", "g/h", "the same in grams"],
    ["66", "J_{gX,day}", "J_{gX} \u00d7 24, for X = L, V, R in turn", "g/day",
     "the same per day (diagram)"],
    ["67", "J_{\u00b5gX,day}", "J_{gX} \u00d7 24 \u00d7 1000000, for X = T, L, V, R in turn",
     "\u00b5g/day", "the same in micrograms per day"],
    ["68", "Pct_{X}", "J_{X} \u00d7 100 \u00f7 J_{T}, for X = L, V, R in turn", "%",
     "share of each process in the total loss"],
    ["69", "Pct_{loss}", "Pct_{V} + Pct_{L} + Pct_{R}", "%", "sum of the three shares"],
], "X stands for T total, L leaching, V volatilization and R reaction. In step 67 the product "
   "J_{gX} \u00d7 24 is not rounded before it is multiplied by 1000000.")

CALCS += group("Rate constants, residence times and half-times", [
    ["70", "k_{X}", "D_{X} \u00f7 SumVZ, for X = T, V, L in turn", "1/h",
     "overall, volatilization and leaching rate constants"],
    ["71", "Tau_{X}", "1 \u00f7 k_{X}, for X = T, V, L, R in turn (k_{R} from step 6)", "h",
     "residence times"],
    ["72", "Tau_{X,day}", "Tau_{X} \u00f7 24, for X = T, V, L, R in turn", "days",
     "residence times in days"],
    ["73", "t\u00bd_{X}, t\u00bd_{X,day}", "t\u00bd_{X} = ln 2 \u00f7 k_{X}, then "
     "t\u00bd_{X,day} = t\u00bd_{X} \u00f7 24, for X = T, V, L in turn", "h, days",
     "half-times"],
], "No reaction half-time is computed: where one is shown beside these results, it is the "
   "degradation half-life t\u00bd entered for the chemical, and t\u00bd_{day} of step 8.")
