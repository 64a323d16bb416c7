-- A small host library in the host's own table layouts for the pruning and loading tests. Texts are
-- cp1252 bytes as the host stores them (accented names written as their bytes).
CREATE TABLE grupo (NAME VARCHAR2(50), IMAGE VARCHAR2(50), TYPE VARCHAR2(1));
-- "Fábricas de ladrillo"
INSERT INTO grupo VALUES (CAST(X'46E1627269636173206465206C616472696C6C6F' AS TEXT), 'ladrillo.bmp', 'C');
INSERT INTO grupo VALUES ('Aislantes', 'aislante.bmp', 'C');
INSERT INTO grupo VALUES ('Morteros', 'mortero.bmp', 'C');
-- "Vacío": a group without materials.
INSERT INTO grupo VALUES (CAST(X'566163ED6F' AS TEXT), 'vacio.bmp', 'C');
CREATE TABLE material (NAME VARCHAR2(80), THICKNESS NUMBER(10,4), CONDUCTIVITY NUMBER(10,4), DENSITY NUMBER(10,2),
  SPECIFIC_HEAT NUMBER(10,2), VAPOUR_DF NUMBER(10,2), IMAGE VARCHAR2(50), TYPE VARCHAR2(1), GRUPO VARCHAR2(50));
INSERT INTO material VALUES ('Mortero de cemento', 0.015, 1.3, 1900, 1000, 10, 'mortero.bmp', 'C', 'Morteros');
-- "Ladrillo macizo", in "Fábricas de ladrillo"
INSERT INTO material VALUES ('Ladrillo macizo', 0.115, 0.85, 1800, 1000, 10, 'ladrillo.bmp', 'C', CAST(X'46E1627269636173206465206C616472696C6C6F' AS TEXT));
-- A type other than "C".
INSERT INTO material VALUES ('Lana mineral', 0.05, 0.04, 40, 1000, 1, 'lana.bmp', 'U', 'Aislantes');
-- "Poliestireño extruido (Aislante)": the word of the word tests in a cp1252 row.
INSERT INTO material VALUES (CAST(X'506F6C69657374697265F16F20657874727569646F20284169736C616E746529' AS TEXT), 0.04, 0.034, 35, 1450, 100, 'xps.bmp', 'U', 'Aislantes');
-- The first row twice more: duplicates.
INSERT INTO material VALUES ('Mortero de cemento', 0.015, 1.3, 1900, 1000, 10, 'mortero.bmp', 'C', 'Morteros');
-- The same material without a group and without an image: its column map leaves them empty, so
-- matching it on its non-empty values alone would also take the grouped rows above.
INSERT INTO material VALUES ('Mortero de cemento', 0.015, 1.3, 1900, 1000, 10, NULL, 'C', NULL);
-- "Mortero de cal", ungrouped.
INSERT INTO material VALUES ('Mortero de cal', 0.02, 0.8, 1600, 1000, 10, 'cal.bmp', 'C', NULL);
CREATE TABLE cerramiento (NAME VARCHAR2(80), TRANS_TERMICA NUMBER(10,3), PESOM2 NUMBER(10,2));
INSERT INTO cerramiento VALUES ('Tabique de ladrillo', 1.951, 105.9);
