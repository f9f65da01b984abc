-- The environment database shipped with Zorv: table "Env", one row per environment (a soil
-- layer with its roots). The build turns this text into DataFile/dbEnv_ZORV.mdb (an SQLite file)
-- beside the program, and only when that file does not exist yet, so a user's own additions are
-- never lost.
--
-- The first row is the stock environment "Default - version 2.00": the program never changes or
-- deletes it, and shows it first.
--
-- Columns and units:
--   EnvName    environment name
--   A          area, m2
--   Y          depth of the soil layer, m
--   YD         diffusion path length, m
--   VF_1       volume fraction of pore air
--   VF_2       volume fraction of pore water
--   LR         leaching rate (water percolating through the layer), mm/day
--   THICK      air boundary layer thickness above the soil, m
--   MDA        molecular diffusivity of the chemical in air, m2/day
--   MDW        molecular diffusivity of the chemical in water, m2/day
--   VolRoot    volume fraction of roots
--   RootLipid  mass fraction of lipid in the roots
--   FOC        mass fraction of organic carbon in the dry soil
--   FOCM       mass fraction of organic carbon in the organic matter
--   DEN(2)     density of pore water, kg/m3
--   DEN(3)     density of organic matter, kg/m3
--   DEN(4)     density of mineral matter, kg/m3
--   DEN(5)     density of roots, kg/m3
-- Air, water and roots must leave room for the solids (VF_1 + VF_2 + VolRoot below 1), and FOC
-- must be below FOCM.
--
-- Sources (cited by their keys in the row comments):
--   [BAM]  Behavior assessment model for trace organics in soil: I. Model description, Journal
--          of Environmental Quality 12, American Society of Agronomy, 1983 (air boundary layer
--          4.75 mm; diffusivities of a typical organic chemical, 0.43 m2/day in air and
--          4.3E-05 m2/day in water).
--   [MEM]  Multimedia Environmental Models: The Fugacity Approach, 2nd ed., Lewis Publishers /
--          CRC Press, 2001 (evaluative soil of 0.1 m depth; densities of water and of organic
--          matter, 1000 kg/m3).
--   [NPS]  The Nature and Properties of Soils, 14th ed., Pearson, 2008 (particle density of
--          mineral soil, 2650 kg/m3; pore space and water held by soils of each texture; organic
--          matter about 1.8 times its carbon, hence 0.56 carbon in organic matter; organic carbon
--          of arable, forest and peat soils).
--   [CEM]  Chemodynamics and Environmental Modeling, Springer, 1998 (lipid content of roots, 0.01
--          to 0.02 of their mass; density of roots about that of water).
--   [LR]   Leaching rates: net downward percolation under a humid temperate climate, about
--          300 to 400 mm a year on arable loam (1 mm/day); more through sand, less through clay
--          and through waterlogged peat [NPS].
--
-- Every row uses the diffusivities of [BAM] and the densities of [MEM] and [NPS]; they belong to
-- the chemical and to the phases, not to one soil.

CREATE TABLE "Env" (
    "EnvName" TEXT,
    "A" REAL,
    "Y" REAL,
    "YD" REAL,
    "VF_1" REAL,
    "VF_2" REAL,
    "LR" REAL,
    "THICK" REAL,
    "MDA" REAL,
    "MDW" REAL,
    "VolRoot" REAL,
    "RootLipid" REAL,
    "FOC" REAL,
    "FOCM" REAL,
    "DEN(2)" REAL,
    "DEN(3)" REAL,
    "DEN(4)" REAL,
    "DEN(5)" REAL
);

-- The stock environment: a temperate agricultural topsoil (loam) of a 1 ha field. A 10000 m2,
-- depth 0.1 m [MEM], diffusion path half the depth, 0.05 m; air 0.2 and water 0.3 of the volume
-- (a moist loam with half its pore space filled [NPS]); leaching 1 mm/day [LR]; boundary layer
-- 0.00475 m and the diffusivities [BAM]; roots 0.01 of the volume with 0.02 lipid [CEM];
-- organic carbon 0.02 of the dry soil and 0.56 of the organic matter [NPS]; densities: water and
-- organic matter 1000 [MEM], mineral matter 2650 [NPS], roots 1000 [CEM].
INSERT INTO "Env" VALUES ('Default - version 2.00', 10000, 0.1, 0.05, 0.2, 0.3, 1, 0.00475, 0.43, 4.3E-05, 0.01, 0.02, 0.02, 0.56, 1000, 1000, 2650, 1000);

-- Sandy arable soil: large pores that drain, air 0.3 and water 0.12 [NPS]; little organic
-- carbon, 0.005 [NPS]; ploughed to 0.2 m; fast percolation, 2 mm/day [LR]; sparse roots, 0.005.
INSERT INTO "Env" VALUES ('Sandy arable soil', 10000, 0.2, 0.1, 0.3, 0.12, 2, 0.00475, 0.43, 4.3E-05, 0.005, 0.02, 0.005, 0.56, 1000, 1000, 2650, 1000);

-- Clay soil: fine pores that hold water, air 0.08 and water 0.42 [NPS]; organic carbon 0.015
-- [NPS]; slow percolation, 0.3 mm/day [LR]; roots 0.01.
INSERT INTO "Env" VALUES ('Clay soil', 10000, 0.2, 0.1, 0.08, 0.42, 0.3, 0.00475, 0.43, 4.3E-05, 0.01, 0.02, 0.015, 0.56, 1000, 1000, 2650, 1000);

-- Peat: mostly water, air 0.1 and water 0.75, organic carbon 0.45 of the dry mass (about 80 %
-- organic matter) [NPS]; waterlogged, percolation 0.5 mm/day [LR]; roots 0.02.
INSERT INTO "Env" VALUES ('Peat', 10000, 0.3, 0.15, 0.1, 0.75, 0.5, 0.00475, 0.43, 4.3E-05, 0.02, 0.02, 0.45, 0.56, 1000, 1000, 2650, 1000);

-- Forest topsoil (temperate broadleaf, loam under litter): air 0.25 and water 0.25, organic
-- carbon 0.04 [NPS]; dense roots, 0.03 of the volume [CEM]; percolation 1 mm/day [LR].
INSERT INTO "Env" VALUES ('Forest topsoil', 10000, 0.1, 0.05, 0.25, 0.25, 1, 0.00475, 0.43, 4.3E-05, 0.03, 0.02, 0.04, 0.56, 1000, 1000, 2650, 1000);
