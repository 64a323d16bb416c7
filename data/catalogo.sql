-- A small made-up catalogue of our own in the catalogue tables' layout: one supplier with its
-- version and default prices, a solution of every type (nine insulation solutions for facades, roofs
-- and floors, three glazing solutions), insulation, board, finish,
-- glass and frame products with their icons, Catalan twins of the texts, and glass selection rules
-- of both programmes. Sample data, not a real product range. Texts are UTF-8; flags are stored as
-- the catalogue server writes them, the texts "True" and "False".

CREATE TABLE "Norvane_Proveedor" ("ID" INTEGER PRIMARY KEY, "nombre" TEXT, "logo" TEXT, "url_Web" TEXT,
  "url_Web2" TEXT, "url_Contacto1" TEXT, "url_Contacto2" TEXT, "url_Contacto3" TEXT, "url_Contacto4" TEXT,
  "url_1" TEXT, "url_2" TEXT, "url_3" TEXT, "url_4" TEXT, "mostrarInformacionAsistenciaTecnica" TEXT);
INSERT INTO "Norvane_Proveedor" VALUES
  (7, 'Norvane', 'logo_norvane.png', 'https://www.norvane.example/', 'https://www.norvane.example/soluciones/',
   'https://www.norvane.example/contacto/', 'mailto:asistencia@norvane.example', 'tel:+34900000000', '',
   'https://www.norvane.example/aislamiento/', 'https://www.norvane.example/ventanas/', '', '', 'True');

CREATE TABLE "Norvane_VersionActual" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "version" INTEGER,
  "fecha" TEXT);
INSERT INTO "Norvane_VersionActual" VALUES (1, 7, 20261104, '2026-11-04');

CREATE TABLE "Norvane_PreciosEnergia" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "precioGasNatural" REAL,
  "precioGasoleo" REAL, "precioElectricidad" REAL, "precioGLP" REAL, "precioCarbon" REAL,
  "precioBiocarburante" REAL, "precioBiomasaNoDensificada" REAL, "precioBiomasaDensificada" REAL,
  "incrementoPrecio" REAL, "tipoInteres" REAL);
INSERT INTO "Norvane_PreciosEnergia" VALUES (1, 7, 0.085, 0.11, 0.21, 0.12, 0.06, 0.13, 0.045, 0.065, 2.0, 3.5);

CREATE TABLE "Norvane_TipoSolucion" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "nombre" TEXT,
  "nombreCatalan" TEXT, "icono" TEXT, "tipo" TEXT);
INSERT INTO "Norvane_TipoSolucion" VALUES
  (1, 7, 'Aislamiento por el exterior', 'Aïllament per l''exterior', 'tipo_sate.png', 'Sate'),
  (2, 7, 'Relleno de cámara', 'Farciment de cambra', 'tipo_camara.png', 'RellenoCamara'),
  (3, 7, 'Vidrio y marco', 'Vidre i marc', 'tipo_ventana.png', 'VidrioYMarco'),
  (4, 7, 'Vidrio y marco para terciario', 'Vidre i marc per a terciari', 'tipo_ventana.png', 'VidrioYMarcoTerciario'),
  (5, 7, 'Trasdosado interior directo', 'Trasdossat interior directe', 'tipo_trasdosado.png',
   'TrasdosadoInteriorDirecto'),
  (6, 7, 'Trasdosado interior autoportante', 'Trasdossat interior autoportant', 'tipo_trasdosado.png',
   'TrasdosadoInteriorAutoportante'),
  (7, 7, 'Fachada ventilada', 'Façana ventilada', 'tipo_ventilada.png', 'FachadaVentilada'),
  (8, 7, 'Cubierta por el interior', 'Coberta per l''interior', 'tipo_cubierta.png', 'CubiertaInterior'),
  (9, 7, 'Cubierta por el exterior', 'Coberta per l''exterior', 'tipo_cubierta.png', 'CubiertaExterior'),
  (10, 7, 'Suelo sobre el exterior', 'Terra sobre l''exterior', 'tipo_suelo.png', 'SueloExterior'),
  (11, 7, 'Suelo sobre espacio no habitable', 'Terra sobre espai no habitable', 'tipo_suelo.png', 'SueloInterior'),
  (12, 7, 'Vidrio', 'Vidre', 'tipo_ventana.png', 'Vidrio');

CREATE TABLE "Norvane_Icono" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "nombre" TEXT, "imagen" TEXT,
  "tip" TEXT, "tipCatalan" TEXT);
INSERT INTO "Norvane_Icono" VALUES
  (1, 7, 'Térmico', 'icono_termico.png', 'Mejora el aislamiento térmico', 'Millora l''aïllament tèrmic'),
  (2, 7, 'Acústico', 'icono_acustico.png', 'Mejora el aislamiento acústico', 'Millora l''aïllament acústic'),
  (3, 7, 'Incombustible', 'icono_fuego.png', 'Euroclase A1 de reacción al fuego', 'Euroclasse A1 de reacció al foc'),
  (4, 7, 'Control solar', 'icono_sol.png', 'Reduce la ganancia solar en verano', 'Redueix el guany solar a l''estiu');

CREATE TABLE "Norvane_Relacion_IconoMaterial" ("ID" INTEGER PRIMARY KEY, "material" INTEGER, "icono" INTEGER);
INSERT INTO "Norvane_Relacion_IconoMaterial" VALUES (1, 1, 1), (2, 1, 3), (3, 2, 1), (4, 2, 2), (5, 3, 2), (6, 5, 1),
  (7, 5, 2), (8, 6, 1), (9, 7, 2);

CREATE TABLE "Norvane_SolucionAislamiento" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "tipo" INTEGER,
  "nombre" TEXT, "nombreCatalan" TEXT, "nombreMMFinal" TEXT, "nombreMMFinalCatalan" TEXT, "descripcion" TEXT,
  "descripcionCatalan" TEXT, "costeUnitario" REAL, "vidaUtil" INTEGER, "imagen" TEXT, "url" TEXT,
  "porExterior" TEXT, "aislaFachada" TEXT, "aislaCubierta" TEXT, "aislaSuelo" TEXT, "aislaVertical" TEXT,
  "aislaHorizontalSuperior" TEXT, "aislaHorizontalInferior" TEXT);
INSERT INTO "Norvane_SolucionAislamiento" VALUES
  (1, 7, 1, 'Fachada aislada por el exterior', 'Façana aïllada per l''exterior', 'SATE de lana mineral',
   'SATE de llana mineral', 'Panel de lana mineral fijado y revestido con mortero sobre la fachada.',
   'Panell de llana mineral fixat i revestit amb morter sobre la façana.', 62.5, 40, 'solucion_sate.png',
   'https://www.norvane.example/sate/', 'True', 'True', 'False', 'False', 'False', 'False', 'False'),
  (2, 7, 2, 'Cámara rellena', 'Cambra farcida', 'Relleno de cámara con lana insuflada',
   'Farciment de cambra amb llana insuflada', 'Lana mineral insuflada en la cámara de aire del muro.',
   'Llana mineral insuflada a la cambra d''aire del mur.', 18.0, 40, 'solucion_camara.png',
   'https://www.norvane.example/camara/', 'False', 'True', 'False', 'False', 'False', 'False', 'False'),
  (5, 7, 5, 'Trasdosado directo', 'Trasdossat directe', 'Trasdosado con panel adherido',
   'Trasdossat amb panell adherit', 'Panel de lana mineral con placa de yeso adherido por dentro al muro.',
   'Panell de llana mineral amb placa de guix adherit per dins al mur.', 32.0, 30, 'solucion_trasdosado.png',
   'https://www.norvane.example/trasdosado/', 'False', 'True', 'False', 'False', 'True', 'False', 'False'),
  (6, 7, 6, 'Trasdosado autoportante', 'Trasdossat autoportant', 'Trasdosado sobre perfilería',
   'Trasdossat sobre perfileria', 'Lana mineral entre perfiles metálicos cerrados con placa de yeso.',
   'Llana mineral entre perfils metàl·lics tancats amb placa de guix.', 38.0, 30, 'solucion_autoportante.png',
   'https://www.norvane.example/autoportante/', 'False', 'True', 'False', 'False', 'True', 'False', 'False'),
  (7, 7, 7, 'Fachada ventilada', 'Façana ventilada', 'Fachada ventilada con lana mineral',
   'Façana ventilada amb llana mineral', 'Lana mineral fijada al muro tras un revestimiento con cámara ventilada.',
   'Llana mineral fixada al mur darrere un revestiment amb cambra ventilada.', 85.0, 50, 'solucion_ventilada.png',
   'https://www.norvane.example/ventilada/', 'True', 'True', 'False', 'False', 'True', 'False', 'False'),
  (8, 7, 8, 'Cubierta aislada por el interior', 'Coberta aïllada per l''interior', 'Aislamiento bajo forjado',
   'Aïllament sota forjat', 'Lana mineral bajo el último forjado, cerrada con placa de yeso.',
   'Llana mineral sota l''últim forjat, tancada amb placa de guix.', 28.0, 30, 'solucion_cubierta_int.png',
   'https://www.norvane.example/cubierta/', 'False', 'False', 'True', 'False', 'False', 'True', 'False'),
  (9, 7, 9, 'Cubierta aislada por el exterior', 'Coberta aïllada per l''exterior', 'Cubierta invertida',
   'Coberta invertida', 'Paneles rígidos sobre la impermeabilización, protegidos con grava.',
   'Panells rígids sobre la impermeabilització, protegits amb grava.', 45.0, 40, 'solucion_cubierta_ext.png',
   'https://www.norvane.example/cubierta/', 'True', 'False', 'True', 'False', 'False', 'True', 'False'),
  (10, 7, 10, 'Suelo aislado sobre el exterior', 'Terra aïllat sobre l''exterior', 'Aislamiento bajo voladizo',
   'Aïllament sota voladís', 'Panel de lana mineral fijado bajo el forjado que da al exterior.',
   'Panell de llana mineral fixat sota el forjat que dona a l''exterior.', 40.0, 40, 'solucion_suelo_ext.png',
   'https://www.norvane.example/suelo/', 'True', 'False', 'False', 'True', 'False', 'False', 'True'),
  (11, 7, 11, 'Suelo aislado sobre espacio no habitable', 'Terra aïllat sobre espai no habitable',
   'Aislamiento en techo de garaje', 'Aïllament al sostre del garatge',
   'Panel de lana mineral bajo el forjado sobre un garaje o un sótano.',
   'Panell de llana mineral sota el forjat sobre un garatge o un soterrani.', 30.0, 40, 'solucion_suelo_int.png',
   'https://www.norvane.example/suelo/', 'False', 'False', 'False', 'True', 'False', 'False', 'True');

CREATE TABLE "Norvane_VentajaSolucion" ("ID" INTEGER PRIMARY KEY, "solucion" INTEGER, "descripcion" TEXT,
  "descripcionCatalan" TEXT);
INSERT INTO "Norvane_VentajaSolucion" VALUES
  (1, 1, 'Corrige los puentes térmicos de frentes de forjado', 'Corregeix els ponts tèrmics de fronts de forjat'),
  (2, 1, 'No reduce la superficie útil', 'No redueix la superfície útil'),
  (3, 2, 'Obra rápida y sin escombros', 'Obra ràpida i sense runa'),
  (4, 3, 'Menos condensaciones en el vidrio', 'Menys condensacions al vidre');

CREATE TABLE "Norvane_PuenteTermico" ("ID" INTEGER PRIMARY KEY, "solucion" INTEGER, "pt1" REAL, "pt2" REAL,
  "pt3" REAL, "pt4" REAL, "pt5" REAL, "pt6" REAL, "pt7" REAL);
INSERT INTO "Norvane_PuenteTermico" VALUES (1, 1, 0.15, 0.1, 0.05, 0.3, 0.25, 0.2, 0.1),
  (11, 7, 0.2, 0.12, 0.05, 0.35, 0.3, 0.2, 0.1), (12, 9, 0.1, 0.1, 0.1, 0.2, 0.15, 0.3, 0.1),
  (13, 10, 0.1, 0.1, 0.1, 0.2, 0.15, 0.1, 0.3);

CREATE TABLE "Norvane_SolucionHueco" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "tipo" INTEGER,
  "nombre" TEXT, "nombreCatalan" TEXT, "descripcion" TEXT, "descripcionCatalan" TEXT, "descripcionResumen" TEXT,
  "descripcionResumenCatalan" TEXT, "costeUnitario" REAL, "vidaUtil" INTEGER, "imagen" TEXT, "url" TEXT);
INSERT INTO "Norvane_SolucionHueco" VALUES
  (3, 7, 3, 'Ventana nueva', 'Finestra nova', 'Sustitución del vidrio y del marco de la ventana.',
   'Substitució del vidre i del marc de la finestra.', 'Vidrio y marco', 'Vidre i marc', 0.0, 30,
   'solucion_ventana.png', 'https://www.norvane.example/ventanas/'),
  (4, 7, 4, 'Ventana nueva para terciario', 'Finestra nova per a terciari',
   'Sustitución del vidrio y del marco en edificios terciarios.',
   'Substitució del vidre i del marc en edificis terciaris.', 'Vidrio y marco', 'Vidre i marc', 0.0, 30,
   'solucion_ventana.png', 'https://www.norvane.example/ventanas/'),
  (12, 7, 12, 'Vidrio nuevo', 'Vidre nou', 'Sustitución del vidrio conservando el marco de la ventana.',
   'Substitució del vidre conservant el marc de la finestra.', 'Vidrio', 'Vidre', 0.0, 30, 'solucion_vidrio.png',
   'https://www.norvane.example/vidrios/');

CREATE TABLE "Norvane_MaterialAislamiento" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "nombre" TEXT,
  "nombreCatalan" TEXT, "descripcion" TEXT, "descripcionCatalan" TEXT, "caracteristicas" TEXT,
  "caracteristicasCatalan" TEXT, "espesorMaximo" REAL, "conductividad" REAL, "url" TEXT, "imagenComplemento" TEXT);
INSERT INTO "Norvane_MaterialAislamiento" VALUES
  (1, 7, 'Panel LM 035', 'Panell LM 035', 'Panel rígido de lana mineral para fachadas.',
   'Panell rígid de llana mineral per a façanes.', 'Conductividad 0,035 W/mK; reacción al fuego A1',
   'Conductivitat 0,035 W/mK; reacció al foc A1', 20.0, 0.035, 'https://www.norvane.example/lm035/', 'lm035.png'),
  (2, 7, 'Lana insuflada 038', 'Llana insuflada 038', 'Lana mineral a granel para cámaras.',
   'Llana mineral a granel per a cambres.', 'Conductividad 0,038 W/mK', 'Conductivitat 0,038 W/mK', 10.0, 0.038,
   'https://www.norvane.example/insuflada/', 'insuflada.png'),
  (5, 7, 'Panel LM 032 interior', 'Panell LM 032 interior',
   'Panel semirrígido de lana mineral para trasdosar con placa.', 'Panell semirígid de llana mineral per trasdossar amb placa.',
   'Conductividad 0,032 W/mK', 'Conductivitat 0,032 W/mK', 6.0, 0.032, 'https://www.norvane.example/lm032/', 'lm032.png'),
  -- A maximum of 200 lets the certifier type a thickness of their own besides the listed ones.
  (6, 7, 'Panel EPS grafito 031', 'Panell EPS grafit 031', 'Panel de poliestireno expandido con grafito, cortado a medida.',
   'Panell de poliestirè expandit amb grafit, tallat a mida.', 'Conductividad 0,031 W/mK; cortado al espesor pedido',
   'Conductivitat 0,031 W/mK; tallat al gruix demanat', 200.0, 0.031, 'https://www.norvane.example/eps031/', 'eps031.png');

CREATE TABLE "Norvane_MaterialPlaca" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "nombre" TEXT,
  "nombreCatalan" TEXT, "descripcion" TEXT, "descripcionCatalan" TEXT, "caracteristicas" TEXT,
  "caracteristicasCatalan" TEXT, "conductividad" REAL, "url" TEXT, "imagenComplemento" TEXT);
INSERT INTO "Norvane_MaterialPlaca" VALUES
  (3, 7, 'Placa de yeso 15', 'Placa de guix 15', 'Placa de yeso laminado de 15 mm.', 'Placa de guix laminat de 15 mm.',
   'Resistente a la humedad', 'Resistent a la humitat', 0.25, 'https://www.norvane.example/placa/', 'placa15.png'),
  (7, 7, 'Placa hidrófuga 13', 'Placa hidròfuga 13', 'Placa de yeso laminado de 13 mm para locales húmedos.',
   'Placa de guix laminat de 13 mm per a locals humits.', 'Resistente al agua', 'Resistent a l''aigua', 0.25,
   'https://www.norvane.example/placa-hidrofuga/', 'placa13h.png');

CREATE TABLE "Norvane_MaterialAcabado" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "nombre" TEXT,
  "nombreCatalan" TEXT, "nombreCompleto" TEXT, "nombreCompletoCatalan" TEXT, "nombreAcabado1" TEXT,
  "nombreAcabado2" TEXT, "descripcion" TEXT, "descripcionCatalan" TEXT, "caracteristicas" TEXT,
  "caracteristicasCatalan" TEXT, "conductividad" REAL, "url" TEXT, "imagenComplemento" TEXT);
INSERT INTO "Norvane_MaterialAcabado" VALUES
  (4, 7, 'Mortero acrílico', 'Morter acrílic', 'Revestimiento de mortero acrílico', 'Revestiment de morter acrílic',
   'Acrílico', 'Blanco', 'Acabado fino de mortero acrílico.', 'Acabat fi de morter acrílic.', 'Transpirable',
   'Transpirable', 0.7, 'https://www.norvane.example/acabado/', 'acabado.png'),
  (8, 7, 'Pintura plástica', 'Pintura plàstica', 'Pintura plástica lisa', 'Pintura plàstica llisa', 'Pintura', 'Blanco',
   'Dos manos de pintura plástica sobre la placa.', 'Dues mans de pintura plàstica sobre la placa.', 'Lavable',
   'Rentable', 0.5, 'https://www.norvane.example/pintura/', 'pintura.png'),
  (9, 7, 'Alicatado cerámico', 'Enrajolat ceràmic', 'Revestimiento de baldosa cerámica', 'Revestiment de rajola ceràmica',
   'Cerámico', 'Gris', 'Baldosa cerámica tomada con adhesivo sobre la placa.',
   'Rajola ceràmica presa amb adhesiu sobre la placa.', 'Impermeable', 'Impermeable', 1.3,
   'https://www.norvane.example/alicatado/', 'alicatado.png'),
  (10, 7, 'Revoco de cal', 'Arrebossat de calç', 'Revestimiento de revoco de cal', 'Revestiment d''arrebossat de calç', 'Cal',
   'Arena', 'Revoco de cal en dos capas sobre malla.', 'Arrebossat de calç en dues capes sobre malla.', 'Transpirable',
   'Transpirable', 0.8, 'https://www.norvane.example/revoco/', 'revoco.png');

CREATE TABLE "Norvane_EspesorMaterial" ("ID" INTEGER PRIMARY KEY, "material" INTEGER, "espesor" REAL);
INSERT INTO "Norvane_EspesorMaterial" VALUES (1, 1, 0.08), (2, 1, 0.06), (3, 1, 0.1), (4, 1, 0.12), (5, 2, 0.05),
  (6, 2, 0.07), (7, 5, 0.05), (8, 5, 0.04), (9, 6, 0.1), (10, 6, 0.15);

CREATE TABLE "Norvane_Precio" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "costeUnitario" REAL,
  "costeVariable" REAL, "limiteCosteUnitarioCosteVariable" REAL);
INSERT INTO "Norvane_Precio" VALUES (1, 7, 55.0, 1.2, 6.0), (2, 7, 15.0, 0.8, 5.0), (3, 7, 60.0, 1.3, 6.0),
  (4, 7, 30.0, 1.0, 5.0), (5, 7, 36.0, 1.1, 5.0), (6, 7, 40.0, 0.9, 10.0);

CREATE TABLE "Norvane_RelacionMaterialesEnvolvente" ("ID" INTEGER PRIMARY KEY, "solucion" INTEGER,
  "aislamiento" INTEGER, "placa" INTEGER, "acabado" INTEGER, "precio" INTEGER, "esPremium" TEXT,
  "tipoEdificio" TEXT);
INSERT INTO "Norvane_RelacionMaterialesEnvolvente" VALUES
  (1, 1, 1, NULL, 4, 1, 'False', 'Residencial'),
  (2, 1, 1, 3, 4, 3, 'True', 'Residencial'),
  (3, 2, 2, NULL, NULL, 2, 'False', 'Terciario'),
  -- The direct lining: one insulation on either of two boards, each with its own finish, and one
  -- without board with two finishes of its own.
  (4, 5, 5, 3, 8, 4, 'False', 'Residencial'),
  (5, 5, 5, 7, 9, 5, 'False', 'Residencial'),
  (6, 5, 6, NULL, 10, 6, 'False', 'Residencial'),
  (7, 5, 6, NULL, 4, 6, 'False', 'Residencial');

CREATE TABLE "Norvane_Vidrio" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "nombre" TEXT, "nombreCatalan" TEXT,
  "nombreCompleto" TEXT, "nombreCompletoCatalan" TEXT, "descripcion" TEXT, "descripcionCatalan" TEXT,
  "aspecto" TEXT, "aspectoCatalan" TEXT, "url" TEXT, "U" REAL, "FS" REAL, "imagen" TEXT);
INSERT INTO "Norvane_Vidrio" VALUES
  (1, 7, 'Doble bajo emisivo', 'Doble baix emissiu', 'Doble acristalamiento bajo emisivo 4/16/4',
   'Doble vidre baix emissiu 4/16/4', 'Vidrio doble con capa bajo emisiva y cámara de argón.',
   'Vidre doble amb capa baix emissiva i cambra d''argó.', 'Neutro', 'Neutre',
   'https://www.norvane.example/vidrio-be/', 1.1, 0.6, 'vidrio_be.png'),
  (2, 7, 'Control solar', 'Control solar', 'Doble acristalamiento de control solar 6/16/4',
   'Doble vidre de control solar 6/16/4', 'Vidrio doble con capa de control solar.',
   'Vidre doble amb capa de control solar.', 'Reflectante', 'Reflectant',
   'https://www.norvane.example/vidrio-cs/', 1.0, 0.35, 'vidrio_cs.png'),
  (3, 7, 'Triple', 'Triple', 'Triple acristalamiento 4/12/4/12/4', 'Triple vidre 4/12/4/12/4',
   'Vidrio triple con dos capas bajo emisivas.', 'Vidre triple amb dues capes baix emissives.', 'Neutro', 'Neutre',
   'https://www.norvane.example/vidrio-triple/', 0.7, 0.5, 'vidrio_triple.png'),
  -- A glass of no aspect, and one whose aspect begins with an accented letter. The U of the first is
  -- written 1: the REAL column keeps it as 1.0, as a downloaded catalogue (whose values come as
  -- texts) does.
  (4, 7, 'Doble incoloro', 'Doble incolor', 'Doble acristalamiento incoloro 4/12/4', 'Doble vidre incolor 4/12/4',
   'Vidrio doble sin capas.', 'Vidre doble sense capes.', '', '', 'https://www.norvane.example/vidrio-incoloro/', 1, 0.7,
   'vidrio_incoloro.png'),
  (5, 7, 'Mate al ácido', 'Mat a l''àcid', 'Doble acristalamiento mateado al ácido 4/16/4',
   'Doble vidre matejat a l''àcid 4/16/4', 'Vidrio doble con una hoja mateada al ácido: deja pasar la luz, no la vista.',
   'Vidre doble amb una fulla matejada a l''àcid: deixa passar la llum, no la vista.', 'Ácido', 'Àcid',
   'https://www.norvane.example/vidrio-acido/', 1.4, 0.45, 'vidrio_acido.png');

CREATE TABLE "Norvane_Marco" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "nombre" TEXT, "nombreCatalan" TEXT,
  "descripcion" TEXT, "descripcionCatalan" TEXT, "url" TEXT, "U" REAL, "porcentaje" REAL, "imagen" TEXT,
  "solucion" TEXT);
INSERT INTO "Norvane_Marco" VALUES
  (1, 7, 'PVC 5 cámaras', 'PVC 5 cambres', 'Perfil de PVC de cinco cámaras.', 'Perfil de PVC de cinc cambres.',
   'https://www.norvane.example/marco-pvc/', 1.3, 25.0, 'marco_pvc.png', '[3,4]'),
  (2, 7, 'Aluminio con rotura', 'Alumini amb trencament', 'Perfil de aluminio con rotura de puente térmico.',
   'Perfil d''alumini amb trencament de pont tèrmic.', 'https://www.norvane.example/marco-al/', 2.2, 20.0,
   'marco_al.png', '[4]');

CREATE TABLE "Norvane_CalidadHueco" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "calidad" TEXT,
  "calidadCatalan" TEXT, "permeabilidad" REAL);
INSERT INTO "Norvane_CalidadHueco" VALUES (1, 7, 'Clase 2', 'Classe 2', 27.0), (2, 7, 'Clase 3', 'Classe 3', 9.0),
  (3, 7, 'Clase 4', 'Classe 4', 3.0);

CREATE TABLE "Norvane_Relacion_IconoVidrio" ("ID" INTEGER PRIMARY KEY, "vidrio" INTEGER, "icono" INTEGER);
INSERT INTO "Norvane_Relacion_IconoVidrio" VALUES (1, 1, 1), (2, 2, 4), (3, 2, 1), (4, 3, 1), (5, 3, 2), (6, 4, 1),
  (7, 5, 1), (8, 5, 4);

CREATE TABLE "Norvane_Relacion_PrecioVidrioMarco" ("ID" INTEGER PRIMARY KEY, "proveedor" INTEGER, "vidrio" INTEGER,
  "marco" INTEGER, "costeUnitario" REAL);
INSERT INTO "Norvane_Relacion_PrecioVidrioMarco" VALUES (1, 7, 1, 1, 310.0), (2, 7, 1, 2, 360.0),
  (3, 7, 2, 1, 340.0), (4, 7, 2, 2, 390.0), (5, 7, 3, 1, 420.0), (6, 7, 4, 1, 280.0), (7, 7, 4, 2, 330.0),
  (8, 7, 5, 1, 350.0), (9, 7, 5, 2, 400.0);

CREATE TABLE "Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial" ("ID" INTEGER PRIMARY KEY,
  "proveedor" INTEGER, "vidrio" INTEGER, "zonaClimatica" TEXT, "orientacion" TEXT, "superficieMin" REAL,
  "superficieMax" REAL, "esPremium" TEXT);
INSERT INTO "Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial" VALUES
  (1, 7, 1, 'D3', 'Norte', 0.0, 1000.0, 'False'),
  (2, 7, 1, 'D3', 'Sur', 0.0, 1000.0, 'False'),
  (3, 7, 2, 'D3', 'Sur', 0.0, 1000.0, 'False'),
  (4, 7, 2, 'D3', 'Oeste', 0.0, 1000.0, 'False'),
  (5, 7, 3, 'D3', 'Norte', 0.0, 1000.0, 'True'),
  (6, 7, 3, 'E1', 'Norte', 0.0, 1000.0, 'False'),
  (7, 7, 4, 'D3', 'Norte', 0.0, 1000.0, 'False'),
  (8, 7, 4, 'D3', 'Este', 0.0, 1000.0, 'False'),
  (9, 7, 5, 'D3', 'Norte', 0.0, 1000.0, 'False'),
  (10, 7, 5, 'D3', 'Este', 0.0, 1000.0, 'False');

CREATE TABLE "Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario" ("ID" INTEGER PRIMARY KEY,
  "proveedor" INTEGER, "vidrio" INTEGER, "zonaClimatica" TEXT, "porcentajeMin" REAL, "porcentajeMax" REAL,
  "orientacion" TEXT, "esPremium" TEXT);
INSERT INTO "Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario" VALUES
  (1, 7, 1, 'D3', 0.0, 30.0, 'Norte', 'False'),
  (2, 7, 2, 'D3', 30.0, 100.0, 'Sur', 'False'),
  (3, 7, 3, 'D3', 0.0, 100.0, 'Norte', 'True'),
  (4, 7, 4, 'D3', 0.0, 30.0, 'Norte', 'False'),
  (5, 7, 5, 'D3', 0.0, 30.0, 'Norte', 'False');

-- The relation columns the catalogue reader selects rows by, indexed as the catalogue download
-- indexes them.
CREATE INDEX "indice_Norvane_VersionActual_proveedor" ON "Norvane_VersionActual" ("proveedor");
CREATE INDEX "indice_Norvane_PreciosEnergia_proveedor" ON "Norvane_PreciosEnergia" ("proveedor");
CREATE INDEX "indice_Norvane_TipoSolucion_proveedor" ON "Norvane_TipoSolucion" ("proveedor");
CREATE INDEX "indice_Norvane_Icono_proveedor" ON "Norvane_Icono" ("proveedor");
CREATE INDEX "indice_Norvane_Relacion_IconoMaterial_material" ON "Norvane_Relacion_IconoMaterial" ("material");
CREATE INDEX "indice_Norvane_Relacion_IconoMaterial_icono" ON "Norvane_Relacion_IconoMaterial" ("icono");
CREATE INDEX "indice_Norvane_SolucionAislamiento_proveedor" ON "Norvane_SolucionAislamiento" ("proveedor");
CREATE INDEX "indice_Norvane_SolucionAislamiento_tipo" ON "Norvane_SolucionAislamiento" ("tipo");
CREATE INDEX "indice_Norvane_VentajaSolucion_solucion" ON "Norvane_VentajaSolucion" ("solucion");
CREATE INDEX "indice_Norvane_PuenteTermico_solucion" ON "Norvane_PuenteTermico" ("solucion");
CREATE INDEX "indice_Norvane_SolucionHueco_proveedor" ON "Norvane_SolucionHueco" ("proveedor");
CREATE INDEX "indice_Norvane_SolucionHueco_tipo" ON "Norvane_SolucionHueco" ("tipo");
CREATE INDEX "indice_Norvane_MaterialAislamiento_proveedor" ON "Norvane_MaterialAislamiento" ("proveedor");
CREATE INDEX "indice_Norvane_MaterialPlaca_proveedor" ON "Norvane_MaterialPlaca" ("proveedor");
CREATE INDEX "indice_Norvane_MaterialAcabado_proveedor" ON "Norvane_MaterialAcabado" ("proveedor");
CREATE INDEX "indice_Norvane_EspesorMaterial_material" ON "Norvane_EspesorMaterial" ("material");
CREATE INDEX "indice_Norvane_Precio_proveedor" ON "Norvane_Precio" ("proveedor");
CREATE INDEX "indice_Norvane_RelacionMaterialesEnvolvente_precio" ON "Norvane_RelacionMaterialesEnvolvente" ("precio");
CREATE INDEX "indice_Norvane_Vidrio_proveedor" ON "Norvane_Vidrio" ("proveedor");
CREATE INDEX "indice_Norvane_Marco_proveedor" ON "Norvane_Marco" ("proveedor");
CREATE INDEX "indice_Norvane_CalidadHueco_proveedor" ON "Norvane_CalidadHueco" ("proveedor");
CREATE INDEX "indice_Norvane_Relacion_IconoVidrio_vidrio" ON "Norvane_Relacion_IconoVidrio" ("vidrio");
CREATE INDEX "indice_Norvane_Relacion_IconoVidrio_icono" ON "Norvane_Relacion_IconoVidrio" ("icono");
CREATE INDEX "indice_Norvane_Relacion_PrecioVidrioMarco_proveedor" ON "Norvane_Relacion_PrecioVidrioMarco" ("proveedor");
CREATE INDEX "indice_Norvane_Relacion_PrecioVidrioMarco_vidrio" ON "Norvane_Relacion_PrecioVidrioMarco" ("vidrio");
CREATE INDEX "indice_Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial_proveedor" ON "Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial" ("proveedor");
CREATE INDEX "indice_Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial_vidrio" ON "Norvane_Relacion_VidrioCaracteristicasSeleccionResidencial" ("vidrio");
CREATE INDEX "indice_Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario_proveedor" ON "Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario" ("proveedor");
CREATE INDEX "indice_Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario_vidrio" ON "Norvane_Relacion_VidrioCaracteristicasSeleccionTerciario" ("vidrio");
