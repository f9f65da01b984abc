-- The chemical database shipped with Zorv: table "Chemicals", one row per chemical.
-- The build turns this text into DataFile/dbChem_ZORV.mdb (an SQLite file) beside the program,
-- and only when that file does not exist yet, so a user's own additions are never lost.
--
-- Columns and units:
--   ChemName  chemical name
--   W         molar mass, g/mol
--   TC        temperature of the property data, degrees C
--   S         water solubility, g/m3
--   P         vapour pressure, Pa
--   logKOW    log10 of the octanol-water partition coefficient
--   KOC       organic carbon-water partition coefficient, L/kg
--   KPM       mineral matter-water partition coefficient Kmw, L/kg
--   TH        degradation half-life in soil, h
--
-- Sources (cited by their keys in the row comments):
--   [PCP]  Handbook of Physical-Chemical Properties and Environmental Fate for Organic
--          Chemicals, 2nd ed., CRC Press / Taylor & Francis, 2006.
--   [EDR]  Handbook of Environmental Degradation Rates, Lewis Publishers, 1991 (upper end of the
--          range for aerobic biodegradation in soil).
--   [SSG]  Soil Screening Guidance: Technical Background Document, 2nd ed. (EPA/540/R-95/128),
--          U.S. Environmental Protection Agency, 1996 (measured Koc, geometric means).
--   [PPD]  The SCS/ARS/CES pesticide properties database for environmental decision-making,
--          Reviews of Environmental Contamination and Toxicology 123, Springer, 1992.
--   [PM]   The Pesticide Manual, 13th ed., British Crop Protection Council, 2003.
--   [SHP]  Sorption of hydrophobic pollutants on natural sediments, Water Research 13, Pergamon,
--          1979 (log Koc = log Kow - 0.21, used where no measured Koc is given below).
--   [PCBK] Octanol-water partition coefficients of polychlorinated biphenyl congeners,
--          Environmental Science & Technology 22, American Chemical Society, 1988.
--
-- Kmw (KPM): there is no handbook value for the mineral matter-water partition coefficient of
-- these chemicals. Every row carries the same documented estimate, Kmw = 0.01 * Koc rounded to
-- two significant digits: sorption to the mineral surfaces of a soil taken as equal to that of
-- 1 % of its mass as organic carbon. Replace it where a measured value is known.
--
-- Rows are in alphabetical order; the table keeps them in the order inserted.

CREATE TABLE "Chemicals" (
    "ChemName" TEXT,
    "W" REAL,
    "TC" REAL,
    "S" REAL,
    "P" REAL,
    "logKOW" REAL,
    "KOC" REAL,
    "KPM" REAL,
    "TH" REAL
);

-- 2,4-D (acid): S, P, log Kow of the neutral acid [PM]; Koc and half-life (10 d) [PPD]. The acid
-- (pKa 2.7) is almost wholly anionic in soil, so its Koc lies far below the line of log Kow.
INSERT INTO "Chemicals" VALUES ('2,4-D', 221.04, 25, 311, 1.87e-5, 2.81, 20, 0.20, 240);

-- Atrazine: S, P, log Kow [PM] at 20 C; Koc and half-life (60 d) [PPD].
INSERT INTO "Chemicals" VALUES ('Atrazine', 215.68, 20, 33, 4.0e-5, 2.61, 100, 1.0, 1440);

-- Benzene: W, S, P, log Kow [PCP]; Koc [SSG]; half-life 16 d [EDR].
INSERT INTO "Chemicals" VALUES ('Benzene', 78.11, 25, 1780, 12700, 2.13, 61.7, 0.62, 384);

-- Benzo[a]pyrene: S, P, log Kow [PCP]; Koc [SSG]; half-life 529 d [EDR].
INSERT INTO "Chemicals" VALUES ('Benzo[a]pyrene', 252.31, 25, 0.0038, 7.0e-7, 6.04, 1020000, 10000, 12696);

-- Chlorpyrifos: S, P, log Kow [PM]; Koc and half-life (30 d) [PPD].
INSERT INTO "Chemicals" VALUES ('Chlorpyrifos', 350.59, 25, 1.4, 0.0027, 4.7, 6070, 61, 720);

-- Ethylbenzene: S, P, log Kow [PCP]; Koc [SSG]; half-life 10 d [EDR].
INSERT INTO "Chemicals" VALUES ('Ethylbenzene', 106.17, 25, 169, 1270, 3.15, 204, 2.0, 240);

-- Lindane (gamma-HCH): S, P, log Kow [PCP]; Koc and half-life (400 d) [PPD].
INSERT INTO "Chemicals" VALUES ('Lindane', 290.83, 25, 7.3, 0.0056, 3.7, 1080, 11, 9600);

-- Naphthalene: S, P, log Kow [PCP]; Koc [SSG]; half-life 48 d [EDR].
INSERT INTO "Chemicals" VALUES ('Naphthalene', 128.17, 25, 31, 10.4, 3.37, 1190, 12, 1152);

-- p,p'-DDT: S, P, log Kow [PCP]; Koc and half-life (2000 d) [PPD].
INSERT INTO "Chemicals" VALUES ('p,p''-DDT', 354.49, 25, 0.0055, 2.0e-5, 6.19, 2000000, 20000, 48000);

-- PCB 153: S, P [PCP]; log Kow [PCBK]; Koc [SHP]. Half-life: estimate of about six years for a
-- hexachlorobiphenyl in soil, no single measured value.
INSERT INTO "Chemicals" VALUES ('PCB 153 (2,2'',4,4'',5,5''-hexachlorobiphenyl)', 360.88, 25, 0.00095, 5.0e-5, 6.92, 5130000, 51000, 52560);

-- PCB 52: S, P [PCP]; log Kow [PCBK]; Koc [SHP]. Half-life: estimate of about two years for a
-- tetrachlorobiphenyl in soil, no single measured value.
INSERT INTO "Chemicals" VALUES ('PCB 52 (2,2'',5,5''-tetrachlorobiphenyl)', 291.99, 25, 0.03, 0.0049, 5.84, 427000, 4300, 17520);

-- Pentachlorophenol: S, P, log Kow of the neutral phenol [PCP]; Koc at pH 6.8 [SSG]; half-life
-- 178 d [EDR]. The phenol (pKa 4.7) is mostly ionized in soil, hence the low Koc.
INSERT INTO "Chemicals" VALUES ('Pentachlorophenol', 266.34, 25, 14, 0.0147, 5.12, 592, 5.9, 4272);

-- Phenanthrene: S, P, log Kow [PCP]; Koc (log Koc 4.36) [SHP]; half-life 200 d [EDR].
INSERT INTO "Chemicals" VALUES ('Phenanthrene', 178.23, 25, 1.1, 0.0161, 4.57, 22900, 230, 4800);

-- Pyrene: S, P, log Kow [PCP]; Koc [SSG]; half-life 5.2 years [EDR].
INSERT INTO "Chemicals" VALUES ('Pyrene', 202.25, 25, 0.132, 6.0e-4, 5.18, 67900, 680, 45552);

-- Tetrachloroethylene: S, P, log Kow [PCP]; Koc [SSG]; half-life 1 year [EDR].
INSERT INTO "Chemicals" VALUES ('Tetrachloroethylene', 165.83, 25, 150, 2470, 2.88, 265, 2.7, 8640);

-- Toluene: S, P, log Kow [PCP]; Koc [SSG]; half-life 22 d [EDR].
INSERT INTO "Chemicals" VALUES ('Toluene', 92.14, 25, 526, 3800, 2.73, 140, 1.4, 528);

-- Trichloroethylene: S, P, log Kow [PCP]; Koc [SSG]; half-life 1 year [EDR].
INSERT INTO "Chemicals" VALUES ('Trichloroethylene', 131.39, 25, 1100, 9900, 2.53, 94.3, 0.94, 8640);
