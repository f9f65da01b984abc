#!/usr/bin/env python3
"""Writes the help pages of HelpFile/ as RTF. Run from anywhere: python3 tools/make-help.py [FOLDER]
(into FOLDER in place of HelpFile/, when given).

The texts of the pages are below; tools/rtfgen.py turns them into RTF and
tools/helpcalcs.py holds the calculations document.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rtfgen  # noqa: E402
from helpcalcs import CALCS  # noqa: E402

NUMBERS = ("Numbers are typed with a point as the decimal separator (2.5, not 2,5), whatever your "
           "regional settings; a power of ten is written with E, as in 1.5E-03. Every number must "
           "lie between 3E-38 and 3E+38 in size, unless it is zero where zero is allowed.")

CHECKS_TEXT = ("When you press %s, the entries are checked %s. The first entry "
          "that is not acceptable is emptied and highlighted, a message tells what is wrong, and the "
          "cursor is put in it; only one message is shown at a time. Typing in the entry removes the "
          "highlight. Correct the entry and press the button again.")
TOP_DOWN = "from top to bottom"
ENV_ORDER = ("in the order of the table above, the name first: the left column of the dialog "
             "from top to bottom, then the densities and the two organic carbon fractions")
CHECKS = CHECKS_TEXT % ("OK or Save", TOP_DOWN)

PAGES = {}

# --------------------------------------------------------------------------------------------
PAGES["General"] = [
    ("title", "Zorv - General Program Information"),
    ("para", "Zorv calculates how one chemical, applied to a surface soil layer that contains plant "
             "roots, distributes itself among the five phases of the soil - pore air, pore water, "
             "organic matter, mineral matter and roots - and how fast it is lost by volatilization "
             "to the air, by leaching with the water that flows through the layer, and by reaction "
             "(degradation). The soil layer is treated as one well-mixed system in equilibrium: all "
             "five phases share one fugacity. From the amount applied the program computes the "
             "fugacity capacity (Z value) of each phase, the fugacity, the amount and concentration "
             "in each phase, the D values of the transport and reaction processes, the loss fluxes, "
             "and the half-times and residence times that these losses imply."),
    ("head", "Working through a simulation"),
    ("para", "The main window leads you through four input steps in a fixed order. An arrow marks "
             "the first step; a check mark beside a step shows that it has been accepted. Each "
             "step's button becomes available once the step before it has been accepted."),
    ("bullets", [
        "**Simulation ID** - your name and/or an identifier of the simulation, with optional "
        "comments.",
        "**Chemical Properties** - pick a chemical from the chemical database or type a new one.",
        "**Environmental Properties** - pick an environment (the soil layer) from the environment "
        "database or type a new one.",
        "**Chemical Dosage** - the amount of chemical applied, in kg/ha.",
        "**Compute -->** - becomes available once the dosage is accepted and runs the calculation. "
        "It makes the model output and the simulation tools available.",
    ]),
    ("para", "Once a step has been accepted it stays accepted. You may open any input step again to "
             "change it; the model output and the simulation tools are then unavailable until you "
             "press Compute again, which uses the new values together with the other steps' values "
             "already accepted. Cancel in an input dialog puts back what the dialog showed when you "
             "opened it and leaves the accepted values unchanged."),
    ("head", "Model output"),
    ("bullets", [
        "**Chemical Parameters** - the chemical's properties and the values derived from them.",
        "**Environmental Parameters** - the soil layer's properties and the volumes, masses and "
        "densities of its phases.",
        "**Results** - the summary, the concentrations and amounts in each phase, the transfer "
        "and loss processes, and the half-times and residence times.",
        "**Diagram** - the main results drawn over a picture of the soil layer.",
    ]),
    ("para", "When you close an output window with OK, the focus moves to the button of the next "
             "one, so you can step through them in order."),
    ("head", "Calculations"),
    ("para", "**Display** shows a document that explains every step of the model calculation with "
             "its formula and unit. The document can be printed from its window."),
    ("head", "Simulation tools"),
    ("bullets", [
        "**New Simulation** - after you confirm, the main window returns to its starting state: "
        "only Simulation ID is available, the identifier and comments are emptied and the input "
        "dialogs start afresh. The databases are not affected.",
        "**Print Simulation** - prints a two-page report of the inputs and results, the diagram, "
        "or both.",
        "**Save To File** - writes the inputs and results to a CSV file that a spreadsheet can "
        "open. The name proposed is Sim1.csv, then Sim2.csv and so on.",
    ]),
    ("head", "Program tools"),
    ("bullets", [
        "**About...** - the program's version, the publications it is based on, and a page on "
        "what is new.",
        "**Help** - this page. Every dialog and output window has a Help button of its own.",
        "**Quit** - ends the program after you confirm.",
    ]),
    ("head", "Data"),
    ("para", "Chemicals and environments are kept in two databases in the folder DataFile beside "
             "the program. A database is changed only through the Save and Delete buttons of the "
             "chemical and environment dialogs, and only after you have confirmed the change. "
             "Nothing else of a simulation is kept when the program ends: print it or save it to a "
             "file if you need it later."),
    ("head", "Entering numbers"),
    ("para", NUMBERS + " " + CHECKS),
    ("para", "Results are shown rounded to a few significant digits: values between 0 and 0.01, "
             "values of 100000 and more and values below -100000 appear in scientific notation, "
             "for example 1.23E-03."),
]

# --------------------------------------------------------------------------------------------
PAGES["SimID"] = [
    ("title", "Simulation ID"),
    ("para", "Enter your name and/or a unique identifier of the simulation, and, if you wish, a "
             "description or comments. Both are optional: empty texts are accepted."),
    ("bullets", [
        "The identifier and comments appear on the printed report, on the printed diagram and in "
        "the CSV file.",
        "**OK** (or Enter) accepts the texts and makes Chemical Properties available.",
        "You can change the texts later by opening this step again, or in the Print Simulation "
        "dialog.",
        "New Simulation empties both texts.",
    ]),
]

# --------------------------------------------------------------------------------------------
PAGES["Conc"] = [
    ("title", "Chemical Dosage"),
    ("para", "Enter the amount of chemical applied to the soil surface, in kilograms per hectare "
             "(kg/ha). The dialog first shows 1."),
    ("bullets", [
        "The dosage must be a positive number: zero and negative values are not accepted. "
        "It must lie between 3E-38 and 3E+38.",
        "Type numbers with a point as the decimal separator, for example 2.5.",
        "The mass applied to the layer is the dosage times the area of the environment: "
        "1 kg/ha is 0.1 g/m\u00b2.",
        "**OK** (or Enter) accepts the dosage and makes Compute available.",
        "**Cancel** (or Esc) puts back the dosage shown when the dialog was opened; the accepted "
        "dosage is not changed.",
    ]),
]

# --------------------------------------------------------------------------------------------
def chem_table(koc, kmw):
    """The eight properties under the captions of the dialog that the page describes."""
    return [
        ("table", [3200, 1000, 4200], [
            ["Property", "Unit", "Accepted values"],
            ["Molar Mass", "g/mol", "positive"],
            ["Data Temperature", "\u00b0C", "any number; the temperature at which the property data "
             "apply, also used as the temperature of the soil"],
            ["Water Solubility", "g/m\u00b3", "positive"],
            ["Vapour Pressure", "Pa", "positive"],
            ["Log Kow", "-", "from -3 to +12; the base-10 logarithm of the octanol-water partition "
             "coefficient"],
            [koc, "L/kg", "positive"],
            [kmw, "L/kg", "positive"],
            ["Degradation Half-Life", "h", "positive; the half-life of the chemical in the soil"],
        ]),
    ]


PAGES["ChProp"] = [
    ("title", "Chemical Properties"),
    ("para", "In this dialog you choose the chemical of the simulation. Pick a stored chemical in "
             "the **Chemical Name** list, which fills in its eight properties, or type a name and "
             "the values yourself. **New Chemical** opens an empty form for a new chemical. "
             "Typing a name does not load anything: the values shown stay as they are."),
    ("head", "The properties"),
] + chem_table("Organic Carbon Partition Coefficient Koc",
               "Mineral Matter-Water Partition Coefficient Kmw") + [
    ("para", "The name must not be empty. " + NUMBERS),
    ("para", CHECKS),
    ("head", "OK and Cancel"),
    ("bullets", [
        "**OK** checks the entries and takes the chemical into the simulation; Environmental "
        "Properties becomes available. The data temperature also sets the absolute temperature "
        "and the density of air shown in the environment dialogs.",
        "When the chemical is not in the chemical database, or is stored under this name with "
        "one or more different values, a message tells you so. Whichever button you choose, the "
        "chemical is used for the simulation; the database is not changed. After Cancel the "
        "dialog shows the same name and values when you open it again; after OK it starts again "
        "with the first stored chemical. To keep the chemical in the database, use Save.",
        "**Cancel** puts back the name and values shown when the dialog was opened. The "
        "simulation keeps the chemical accepted before.",
    ]),
    ("head", "Database Operations"),
    ("bullets", [
        "**Save** checks the entries, then: a chemical whose name is not stored is offered for "
        "addition on a confirmation sheet; a chemical stored under this name with the same values "
        "cannot be saved again (a message says so); a chemical stored under this name with other "
        "values opens a database message, where you choose to change the stored values or to "
        "store the values under a new name.",
        "**Delete**: a chemical stored with the same values is offered for deletion from the "
        "database on a confirmation sheet; a chemical stored with other values opens a database "
        "message, where you choose to delete it from the database or from the simulation only; "
        "a chemical that is not stored can only be removed from the dialog.",
        "Names are compared without regard to letter case: Benzene and benzene are the same "
        "chemical. Values are compared as numbers: 1.50 equals 1.5.",
        "The database is changed only when you confirm on the confirmation sheet.",
    ]),
]

# --------------------------------------------------------------------------------------------
PAGES["NewChem"] = [
    ("title", "New Chemical"),
    ("para", "Type the name of the new chemical and its eight properties. All entries start empty."),
] + chem_table("Organic Carbon Partition Coefficient, Koc",
               "Mineral-Water Partition Coefficient, Kmw") + [
    ("para", "The name must not be empty. " + NUMBERS),
    ("para", CHECKS_TEXT % ("OK", TOP_DOWN)),
    ("bullets", [
        "**OK** checks the entries and copies them, exactly as typed, into the Chemical "
        "Properties dialog, then closes. A message reminds you that the chemical is not yet "
        "stored: to add it permanently to the chemical database, press **Save** under Database "
        "Operations in the Chemical Properties dialog.",
        "The chemical is used for the simulation only when you press OK in the Chemical "
        "Properties dialog.",
        "Whether the name is already stored is not checked here; Save and OK in the Chemical "
        "Properties dialog find it out.",
        "**Cancel** closes the form without copying anything.",
    ]),
]

# --------------------------------------------------------------------------------------------
ENV_TABLE = [
    ("table", [3600, 1000, 3800], [
        ["Property", "Unit", "Accepted values"],
        ["Area", "m\u00b2", "positive; the area of the soil layer"],
        ["Depth", "m", "positive; the depth of the soil layer"],
        ["Diffusion Path Length", "m", "positive; the distance over which the chemical diffuses "
         "through the soil to the surface"],
        ["Volume Fraction of Air", "-", "0 to 1; the share of the layer's volume filled by pore "
         "air"],
        ["Volume Fraction of Water", "-", "0 to 1; air and water together must be less than 1"],
        ["Leaching Rate", "mm/day", "positive; the water that flows down through the layer"],
        ["Air Boundary Layer Thickness", "m", "positive; the still air layer above the soil "
         "surface"],
        ["Molecular Diffusivity in Air", "m\u00b2/d", "positive"],
        ["Molecular Diffusivity in Water", "m\u00b2/d", "positive"],
        ["Volume Fraction of Roots", "-", "0 to 1"],
        ["Fraction of Lipid in Roots", "-", "0 to 1"],
        ["Densities: Water, Organic Matter, Mineral Matter, Roots", "kg/m\u00b3", "positive"],
        ["Mass Fraction of Organic Carbon in Dry Soil", "-", "0 to 1; less than the fraction in "
         "organic matter"],
        ["Mass Fraction of Organic Carbon in Organic Matter", "-", "0 to 1"],
    ]),
]

ENV_NOTES = [
    "The density of air is not entered: the program computes it from the data temperature of "
    "the chemical and shows it beside the other densities.",
    "The rest of the volume, after air, water and roots, is shared between organic and mineral "
    "matter. Only the sum of air and water is checked; make sure that air, water and roots "
    "together leave room for the solids.",
]

PAGES["EnvProp"] = [
    ("title", "Environment Properties"),
    ("para", "In this dialog you describe the soil layer of the simulation. Pick a stored "
             "environment in the **Environment Name** list, which fills in its seventeen "
             "properties, or type a name and the values yourself. **New Environment** opens an "
             "empty form for a new environment. Typing a name does not load anything."),
    ("head", "The properties"),
] + ENV_TABLE + [
    ("bullets", ENV_NOTES),
    ("para", "The name must not be empty. " + NUMBERS),
    ("para", CHECKS_TEXT % ("OK or Save", ENV_ORDER) + " When air and water together are 1 or more, both entries are emptied; the "
             "same happens to both organic carbon fractions when the fraction in dry soil is not "
             "less than the fraction in organic matter."),
    ("head", "The stock environment"),
    ("para", "The environment named \"Default - version 2.00\" is protected: while this name is "
             "shown, Save and Delete are unavailable. If you change one of its values and press "
             "OK, the name becomes \"User defined - Default - version 2.00\", so that the stock "
             "values are never confused with yours."),
    ("head", "OK and Cancel"),
    ("bullets", [
        "**OK** checks the entries and takes the environment into the simulation; Chemical "
        "Dosage becomes available.",
        "When the environment is not in the environment database, or is stored under this name "
        "with one or more different values, a message tells you so. Whichever button you choose, "
        "the environment is used for the simulation; the database is not changed. After Cancel "
        "the dialog shows the same name and values when you open it again; after OK it starts "
        "again with the first stored environment. To keep the environment, use Save.",
        "**Cancel** puts back the name and values shown when the dialog was opened. The "
        "simulation keeps the environment accepted before.",
    ]),
    ("head", "Database Operations"),
    ("bullets", [
        "**Save** checks the entries, then: an environment whose name is not stored is offered "
        "for addition on a confirmation sheet; one stored under this name with the same values "
        "cannot be saved again (a message says so); one stored under this name with other values "
        "opens a database message, where you choose to change the stored values or to store the "
        "values under a new name.",
        "**Delete**: an environment stored with the same values is offered for deletion from the "
        "database; one stored with other values opens a database message, where you choose to "
        "delete it from the database or from the simulation only; one that is not stored can "
        "only be removed from the dialog.",
        "Names are compared without regard to letter case; values are compared as numbers.",
        "The database is changed only when you confirm on the confirmation sheet.",
    ]),
]

# --------------------------------------------------------------------------------------------
PAGES["NewEnv"] = [
    ("title", "New Environment"),
    ("para", "Type the name of the new environment and its seventeen properties. All entries "
             "start empty."),
] + ENV_TABLE + [
    ("bullets", ENV_NOTES),
    ("para", "The name must not be empty. " + NUMBERS),
    ("para", CHECKS_TEXT % ("OK", ENV_ORDER) + " When air and water together are 1 or more, both entries "
             "are emptied; the same happens to both organic carbon fractions when the fraction in "
             "dry soil is not less than the fraction in organic matter."),
    ("bullets", [
        "**OK** checks the entries and copies them, exactly as typed, into the Environment "
        "Properties dialog, then closes. A message reminds you that the environment is not yet "
        "stored: to add it permanently to the environment database, press **Save** under "
        "Database Operations in the Environment Properties dialog.",
        "The environment is used for the simulation only when you press OK in the Environment "
        "Properties dialog.",
        "Whether the name is already stored is not checked here.",
        "**Cancel** closes the form without copying anything.",
    ]),
]


# --------------------------------------------------------------------------------------------
def db_message_save(what, database, form, a):
    return [
        ("title", "Database Message (Save)"),
        ("para", "This message appears when you press Save and the %s already holds %s %s of "
                 "this name (letter case is ignored) with one or more different values. Choose "
                 "how to go on:" % (database, a, what)),
        ("bullets", [
            "**Change** - replace the stored values by the values now shown in the %s form. A "
            "confirmation sheet (Database Change) shows the name and the new values first; the "
            "database is changed only when you confirm there." % form,
            "**Rename** - keep the stored %s unchanged and store the values shown under a new "
            "name. Type the name in the box for the new name, then press Rename. The new name "
            "must not be empty and must not be in use already (letter case is ignored). A "
            "confirmation sheet (Database Addition) shows the new name and the values first." % what,
            "**Cancel** - return to the %s form; nothing is changed." % form,
        ]),
    ]


def db_message_delete(what, database, form, a):
    return [
        ("title", "Database Message (Delete)"),
        ("para", "This message appears when you press Delete and the %s holds %s %s of this name "
                 "(letter case is ignored) whose values differ from those shown. Choose how to "
                 "go on:" % (database, a, what)),
        ("bullets", [
            "**Database** - delete the stored %s from the %s. A confirmation sheet (Database "
            "Deletion) shows the stored values that will be deleted; the database is changed only "
            "when you confirm there." % (what, database),
            "**Simulation** - remove the %s from the %s form only; the database is not changed. "
            "After you confirm on the sheet (Simulation Deletion), the form shows the first "
            "stored %s. %s %s accepted earlier with OK stays in the simulation until you accept "
            "another one with OK." % (what, form, what, a.capitalize(), what),
            "**Cancel** - return to the %s form; nothing is changed." % form,
        ]),
    ]


def db_sheet(what, database, form, count):
    return [
        ("title", "Database Addition / Change / Deletion"),
        ("para", "This sheet is the last step of every change to the %s. It shows the %s's "
                 "name and its %s values and says what is about to happen:" % (database, what, count)),
        ("bullets", [
            "**Database Addition** - the %s is added to the database, under the name shown "
            "(the new name, when you chose Rename)." % what,
            "**Database Change** - the stored values of this %s are replaced by the values "
            "shown; the name is stored as it is spelled here." % what,
            "**Database Deletion** - the stored %s is deleted; the sheet shows the values as "
            "they are stored." % what,
            "**Simulation Deletion** - the %s is removed from the %s form only; the database is "
            "not changed." % (what, form),
        ]),
        ("para", "Check the name and values. The **Add**, **Change** or **Delete** button carries "
                 "out the operation; **Cancel** returns to the %s form without any change." % form),
        ("para", "After the operation the %s form is filled again from the database: it shows "
                 "the %s just added or changed, or the first stored %s after a deletion. When no "
                 "%s is left, the name box reads <Database is empty>." % (form, what, what, what)),
    ]


PAGES["DBMessS"] = db_message_save("chemical", "chemical database", "Chemical Properties", "a")
PAGES["DBMessD"] = db_message_delete("chemical", "chemical database", "Chemical Properties", "a")
PAGES["EnvDBMessS"] = db_message_save("environment", "environment database",
                                      "Environment Properties", "an")
PAGES["EnvDBMessD"] = db_message_delete("environment", "environment database",
                                        "Environment Properties", "an")
PAGES["DBOps"] = db_sheet("chemical", "chemical database", "Chemical Properties", "eight")
PAGES["EnvDB_OP"] = db_sheet("environment", "environment database", "Environment Properties",
                             "seventeen")

# --------------------------------------------------------------------------------------------
PAGES["ChemPara"] = [
    ("title", "Chemical Parameters"),
    ("para", "This window shows the chemical of the last Compute: the properties you entered and "
             "the values the model derived from them."),
    ("table", [3400, 1700, 3300], [
        ["Row", "Unit", "Meaning"],
        ["Molar Mass", "g/mol", "as entered"],
        ["Data Temperature", "\u00b0C and K", "as entered, and the absolute temperature"],
        ["Water Solubility", "g/m\u00b3 and mol/m\u00b3", "as entered, and divided by the molar "
         "mass"],
        ["Vapour Pressure", "Pa", "as entered"],
        ["Henry's Law Constant", "Pa\u00b7m\u00b3/mol", "vapour pressure divided by the molar "
         "solubility"],
        ["Vapour Density", "g/m\u00b3", "mass of chemical per volume of air at its vapour "
         "pressure"],
        ["Log Kow", "-", "as entered"],
        ["Degradation Half-life in Soil", "hours and days", "as entered"],
        ["Degradation Rate Constant in Soil", "/hour and /day", "ln 2 divided by the half-life"],
    ]),
    ("head", "Partition coefficients"),
    ("bullets", [
        "**Air-Water** Kaw (dimensionless): Henry's law constant divided by R\u00b7T.",
        "**Octanol-Water** Kow (dimensionless): 10 raised to log Kow.",
        "**Organic Carbon-Water** Koc (L/kg): as entered.",
        "**Organic Matter-Water** Kom (L/kg): Koc times the mass fraction of organic carbon in "
        "organic matter.",
        "**Mineral Matter-Water**: Kmw (L/kg) as entered, and the dimensionless Kmm, which is Kmw "
        "times the mineral matter density divided by 1000.",
    ]),
    ("para", "The molar mass and the temperatures are shown as stored (up to seven significant "
             "digits); the other values are rounded to a few significant digits. The formulas "
             "are explained in the calculations document (Display on the main window)."),
    ("para", "**OK** closes the window; the focus moves to Environmental Parameters."),
]

# --------------------------------------------------------------------------------------------
PAGES["EnvPara"] = [
    ("title", "Environmental Parameters"),
    ("para", "This window shows the environment of the last Compute on two tabs."),
    ("head", "System Parameters"),
    ("bullets", [
        "Area (m\u00b2), depth and diffusion path length (m), leaching rate (mm/day) and air "
        "boundary layer thickness (m), as entered.",
        "Molecular diffusivities in air and in water, in m\u00b2/day as entered and in "
        "cm\u00b2/s.",
        "Mass fractions in dry soil: organic carbon (entered), organic matter (organic carbon "
        "in dry soil divided by organic carbon in organic matter) and mineral matter (1 minus "
        "the organic matter fraction).",
        "Mass fraction of organic carbon in organic matter, volume fraction of roots and "
        "fraction of lipid in roots, as entered.",
    ]),
    ("head", "Phase Properties"),
    ("bullets", [
        "For pore air, pore water, organic matter and mineral matter: density (kg/m\u00b3), "
        "volume (m\u00b3), volume fraction and mass (kg). The density of air is computed from "
        "the temperature of the chemical data.",
        "Total Dry Soil: the mass of organic and mineral matter. Total Organic Carbon: its "
        "mass.",
        "Bulk (wet) Soil: pore air, pore water, organic and mineral matter together, without "
        "the roots.",
        "Roots: density, volume and mass; their volume fraction is on the other tab.",
    ]),
    ("para", "**OK** closes the window; the focus moves to Results."),
]

# --------------------------------------------------------------------------------------------
PAGES["Results"] = [
    ("title", "Results"),
    ("para", "The results of the last Compute, on four tabs, under the names of the chemical and "
             "the environment."),
    ("head", "Summary"),
    ("bullets", [
        "Chemical dosage (kg/ha) and mass of chemical in the system (g).",
        "Concentration in bulk soil, in g/m\u00b3 and in \u00b5g/g of wet soil, and per mass of "
        "dry soil in \u00b5g/g.",
        "Fugacity in the soil (Pa).",
    ]),
    ("head", "Concentration"),
    ("bullets", [
        "For each phase: its Z value (fugacity capacity, mol/m\u00b3\u00b7Pa), the amount of "
        "chemical in it, its share of the amount in the system (%), the concentration, and the "
        "concentration per mass of the phase (\u00b5g/g).",
        "Bulk Soil sums pore air, pore water, organic and mineral matter; System Totals adds "
        "the roots.",
        "The switch chooses the units of the amount and concentration columns: "
        "**mol/m\u00b3 and mol** (shown first) or **g/m\u00b3 and g**.",
    ]),
    ("head", "Transfer and Loss Processes"),
    ("bullets", [
        "The D values (mol/Pa\u00b7h) of diffusion through pore air, diffusion through pore "
        "water and transfer across the air boundary layer.",
        "For volatilization, leaching, reaction and in total: the D value, the loss flux in "
        "mol/h, g/h and \u00b5g/day, and each process's share of the total loss (%).",
    ]),
    ("head", "Residence Time"),
    ("bullets", [
        "Half-time and residence time, in hours and days, of volatilization, leaching, reaction "
        "and of all losses together (Overall).",
        "The reaction half-time is the degradation half-life you entered.",
    ]),
    ("para", "Values are rounded for display; the formulas are explained in the calculations "
             "document. **OK** closes the window; the focus moves to Diagram."),
]

# --------------------------------------------------------------------------------------------
PAGES["Diag"] = [
    ("title", "Diagram"),
    ("para", "The diagram shows the main results of the last Compute over a drawing of the soil "
             "layer, from pore air at the top to the roots at the bottom."),
    ("bullets", [
        "The names of the chemical and the environment, and the program version.",
        "The loss fluxes by volatilization, leaching and reaction, in g/day.",
        "The concentration of the chemical in each phase, in g/m\u00b3, beside the phase. The "
        "diagram always uses grams, whatever units the Results window shows.",
        "A summary: the fugacity in \u00b5Pa, the mass of chemical in the system and in the "
        "bulk soil (g), and the concentration in the soil in g/m\u00b3 and in \u00b5g/g of "
        "dry soil.",
    ]),
    ("para", "To print the diagram, use Print Simulation on the main window. **OK** closes the "
             "window."),
]

# --------------------------------------------------------------------------------------------
PAGES["Print"] = [
    ("title", "Print Simulation"),
    ("para", "The dialog shows the names of the chemical and the environment of the simulation."),
    ("bullets", [
        "**Simulation Identifier** and **Additional Comments** can be edited here. Print keeps "
        "the edited texts for the simulation: they appear on the printout, in the CSV file and "
        "the next time this dialog or the identifier dialog is opened. Cancel discards the "
        "edits.",
        "**Print Date and Time Stamp** adds the date and time to the printout.",
        "**Tables** prints the two-page report: the first page lists the chemical and "
        "environmental parameters (the values you entered are in italics), the second page the "
        "phase properties and the results.",
        "**Diagram** prints the diagram with the identifier and comments.",
        "**Tables and Diagrams** prints the report followed by the diagram on a page of its own.",
        "Each opening starts with the date stamp ticked and Tables chosen.",
        "Where no printer is installed, the printout is written to a PDF file, and the program "
        "tells you where.",
        "**Print** prints and closes the dialog; **Cancel** closes it without printing. The "
        "focus then moves to Save To File.",
    ]),
]

# --------------------------------------------------------------------------------------------
PAGES["NewFeatures"] = [
    ("title", "New Features - Version 3.00"),
    ("bullets", [
        "Zorv 3.00 is a desktop program for Linux.",
        "The chemical and environment databases are SQLite files in the folder DataFile beside "
        "the program.",
        "Where no printer is installed, printouts are written to a PDF file, and the program "
        "tells you where.",
    ]),
]

PAGES["Calcs"] = CALCS


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "HelpFile")
    os.makedirs(out_dir, exist_ok=True)
    for name, blocks in PAGES.items():
        path = os.path.join(out_dir, name + ".rtf")
        with open(path, "w", encoding="ascii", newline="\r\n") as f:
            f.write(rtfgen.render(blocks))
        print(path)


if __name__ == "__main__":
    main()
