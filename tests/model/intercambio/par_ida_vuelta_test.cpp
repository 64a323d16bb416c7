// A whole project's exchange-document pair read into a new project, written, read and written again:
// the documents come back the same and so does every record of every class, for both samples, for
// the damaged pairs that read, for the sample's pair with one number changed to 0 or -1 and for the
// sample with one element of each kind given by its area beside a side of 0 (which the pair reads
// back with that area); a sample read back passes its own check, a pair its writers or its
// records' bounds refuse is refused with a message naming the record, and a set whose measure holds
// what its writer refuses is kept as read.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/value.hpp"
#include "core/xml.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/intercambio/documentos_par.hpp"
#include "model/intercambio/importacion_documentos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "orm/model.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/par_textos.hpp"
#include "support/registros_par.hpp"
#include "tarvo/huecos_tarvo.hpp"

namespace modeltest {
namespace {

namespace fs = std::filesystem;
namespace imp = model::importacion_documentos;
using model::Proyecto;

struct Textos {
  std::string gbxml;
  std::string quenta;
};

Textos escribe(const Proyecto& p) {
  CarpetaTemporal imagenes;
  const auto t = model::documentosIntercambio::escribir(p, imagenes.ruta(), std::string("2026-01-01"));
  return {t.gbxml, t.quenta};
}

imp::ProyectoImportado lee(const Textos& t) { return leePar(t.gbxml, t.quenta, fs::temp_directory_path()); }

// The lines where two documents differ, each with its number, a few at most.
std::vector<std::string> diferencias(const std::string& a, const std::string& b) {
  std::istringstream x(sinIds(a)), y(sinIds(b));
  std::vector<std::string> out;
  std::string la, lb;
  for (int n = 1; out.size() < 8; ++n) {
    const bool hayA = static_cast<bool>(std::getline(x, la));
    const bool hayB = static_cast<bool>(std::getline(y, lb));
    if (!hayA && !hayB) break;
    if (!hayA) la = "(fin)";
    if (!hayB) lb = "(fin)";
    if (la != lb) out.push_back(std::to_string(n) + ": " + la + " | " + lb);
  }
  return out;
}

// Whether the export of the project lists the project itself among the records that fail their
// check (as it stood when checked: the export's town rule may set a zone after that).
bool exportaRechazandoElProyecto(Proyecto& p) {
  p.exportarAAplicacionTarvo();
  const std::vector<model::ErrorExportacion> errores = p.getErroresExportacion();
  return std::any_of(errores.begin(), errores.end(),
                     [&](const model::ErrorExportacion& e) { return e.registro == &p; });
}

Textos deArchivo(const std::string& nombre) {
  std::ifstream f(fs::path(NV_TEST_MODEL_DATA) / "damaged" / "documentos" / nombre, std::ios::binary);
  const std::string texto{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  const std::size_t nul = texto.find('\0');
  if (nul == std::string::npos) throw std::runtime_error("no pair in " + nombre);
  return {texto.substr(0, nul), texto.substr(nul + 1)};
}

// A pair found by reading its equipment alone, given what every whole pair has: the building and
// the certifier, and the climate the generators' seasonal efficiencies are worked out in.
Textos deArchivoConEdificio(const std::string& nombre) {
  Textos t = deArchivo(nombre);
  const auto trasRaiz = [&](std::string& texto, const std::string& raiz) {
    const std::size_t inicio = texto.find(raiz);
    const std::size_t fin = inicio == std::string::npos ? inicio : texto.find('>', inicio);
    if (fin == std::string::npos) throw std::runtime_error("no root " + raiz + " in " + nombre);
    return fin + 1;
  };
  t.gbxml.insert(trasRaiz(t.gbxml, "<gbXML"),
                 "<Campus id=\"Campus_1\"><Building id=\"Building1\"><Name>Edificio</Name></Building></Campus>"
                 "<DocumentHistory><PersonInfo id=\"Person1\"><FirstName>Luis</FirstName></PersonInfo></DocumentHistory>");
  t.quenta.insert(trasRaiz(t.quenta, "<ns0:Quentaxml"), "<ns0:HE1ClimaticZone>D3</ns0:HE1ClimaticZone>");
  return t;
}

Textos deMuestra(const std::string& nombre) {
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(fs::path(NV_DATA_DIR) / nombre);
  // Pictures are saved beside the pair when written: none here.
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::imagen, core::Value());
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::plano, core::Value());
  return escribe(*p);
}

// The sample's pair with its first exposed floor's width written with more digits than any of the
// documents' writers writes (19): its area, worked out from its sides, is then the same in the pair
// read and in the pair written from it.
Textos conAnchoDeMasCifras(const std::string&) {
  Textos t = deMuestra("muestra.tarvo");
  const std::size_t suelo = t.gbxml.find("surfaceType=\"ExposedFloor\"");
  const std::size_t inicio = t.gbxml.find("<Width>", suelo);
  const std::size_t fin = t.gbxml.find("</Width>", inicio);
  if (suelo == std::string::npos || fin == std::string::npos) throw std::runtime_error("no exposed floor's width");
  t.gbxml.replace(inicio, fin - inicio, "<Width>2.8284233333333712475");
  return t;
}

// The sample's pair with the Quenta record of its roof's skylight («Lucernario escalera», 1.0 m by
// 1.0 m, of area 1.0) giving a width of 0.0, as a host row that gives an opening by its area beside
// a side of 0 was once written: read, it takes the sides of the square of its area, which its writer
// writes, so that it reads back the same.
Textos conLucernarioDeLadoCero(const std::string&) {
  Textos t = deMuestra("muestra.tarvo");
  const std::size_t registro = t.quenta.find("<Name>Lucernario escalera</Name>", t.quenta.find("<OpeningRecord "));
  const std::size_t ancho = t.quenta.find("<Width>1.0</Width>", registro);
  if (registro == std::string::npos || ancho == std::string::npos) throw std::runtime_error("no skylight's width");
  t.quenta.replace(ancho, std::string_view("<Width>1.0</Width>").size(), "<Width>0.0</Width>");
  return t;
}

struct Origen {
  const char* que;
  Textos (*textos)(const std::string&);
  // What a pair refused as a whole says; empty: it reads.
  const char* rechazo = "";
  // A whole project's pair: read, it passes its own check, so its export refuses nothing of it.
  bool entero = false;
};
void PrintTo(const Origen& o, std::ostream* os) { *os << o.que; }

const Origen kOrigenes[] = {
    {"muestra.tarvo", &deMuestra, "", true},
    {"terciario.tarvo", &deMuestra, "", true},
    {"muestra-ancho-de-19-cifras", &conAnchoDeMasCifras, "", true},
    {"muestra-lucernario-de-lado-cero", &conLucernarioDeLadoCero, "", true},
    // A building without area.
    {"crash-edificio-sin-superficie.xml", &deArchivo},
    // An estimated roof against the ground with an insulation type of the wrong case: the estimate
    // cannot work out its U, and its construction cannot be written.
    {"crash-aislamiento-xps.xml", &deArchivo,
     "El documento de intercambio da el cerramiento «Jardín sobre el garaje» (id «Surface_1»), que no se podría "
     "volver a escribir: Las tablas de valores estimados no conocen el tipo de aislamiento «xPS»"},
    // An opening whose Quenta record carries another opening's id: read without its area, which
    // its writers need.
    {"crash-opening-repetido.xml", &deArchivo,
     "El documento de intercambio da el hueco «Ventana Sur renovada» (id «Window_6»), que no se podría volver a "
     "escribir: No se puede escribir el hueco «Ventana Sur renovada»: Falta el dato «Superficie [m²]»"},
    // A known facade with gbXML layers and a Quenta mass.
    {"crash-capas-conocida.xml", &deArchivo},
    // A known facade of U 0.045 W/m²K.
    {"crash-u-redondeada.xml", &deArchivo},
    // A known window with a setback whose documents do not give its sides: the sides of a square
    // of its area, which its writer gives it.
    {"hueco-sin-lados.xml", &deArchivo},
    // The same without its frame's absorptance, which is not its class's 0.75 but none, and its
    // writers need one.
    {"hueco-sin-lados-ni-absortividad.xml", &deArchivo,
     "El documento de intercambio da el hueco «Ventana Norte» (id «Window_1»), que no se podría volver a escribir: "
     "No se puede escribir el hueco «Ventana Norte»: Falta el dato «Absortividad solar del marco []»"},
    // A known window whose gbXML frame names no Quenta frame: no frame U, which its writers need.
    {"crash-hueco-sin-marco-valores-por-defecto.xml", &deArchivo,
     "El documento de intercambio da el hueco «Ventana Este» (id «Window_55»), que no se podría volver a escribir: "
     "No se puede escribir el hueco «Ventana Este»: Falta la transmitancia térmica del marco"},
    // Two gbXML openings of one id would both take the Quenta records of one.
    {"crash-opening-id-repetido-gbxml.xml", &deArchivo,
     "El documento gbXML tiene dos elementos Opening con el id «Window_54»"},
    // A known floor over an unheated space without its Quenta record nor sides: no kind of space
    // and no area, not its class's kind nor the sides of a stand-in area.
    {"crash-particion-sin-quenta-valores-por-defecto.xml", &deArchivo},
    // A known window under a whole frame: its glass values are those its writer writes, 0.0.
    {"hueco-todo-marco.xml", &deArchivo},
    // The same without its frame.
    {"crash-puerta-pierde-vidrio.xml", &deArchivo,
     "El documento de intercambio da el hueco «Ventana Norte» (id «Window_53»), que no se podría volver a escribir: "
     "No se puede escribir el hueco «Ventana Norte»: Falta la transmitancia térmica del marco"},
    // An estimated floor on the ground of height 0.0, which its writer writes back.
    {"crash-solera-altura-cero.xml", &deArchivo},
    // A loop whose Quenta record is of a chiller, read as an estimated heat pump without nominal
    // efficiencies, which its writer needs to work out its seasonal one.
    {"crash-bomba-sin-rendimiento-nominal.xml", &deArchivoConEdificio,
     "El documento de intercambio da la instalación «Caldera de apoyo» (id «ApproximatedBoilerEquipment_1»), que no "
     "se podría volver a escribir: El rendimiento estacional no se puede calcular: falta el dato «rendNominalCal»"},
    // A known boiler whose tank is read without its multiplier.
    {"crash-caldera-sin-multiplicador.xml", &deArchivoConEdificio,
     "El documento de intercambio da la instalación «Caldera de gas natural» (id «KnownBoilerEquipment_1»), que no "
     "se podría volver a escribir: Falta el dato «Multiplicador»"},
    // The sample's pair without its geometry, and the seed of the pairs of one value below.
    {"muestra-sin-geometria.par", &deArchivo},
    // A hot-water tank of multiplier 0, which its bounds refuse: its writer would write the 0, and a
    // host file's save leaves such a tank out.
    {"deposito-multiplicador-cero.xml", &deArchivo,
     "El documento de intercambio da la instalación «Bomba de calor de ACS» (id «ConstantEfficiencyEquipment_2») con "
     "un dato no válido: Multiplicador: El valor debe ser superior a 0.0"},
    // An opening of multiplier -1, whose corners the gbXML writer draws with its square root.
    {"hueco-multiplicador-negativo.xml", &deArchivo,
     "El documento de intercambio da el hueco «Ventana Sur 1» (id «Window_1») con un dato no válido: Multiplicador: "
     "El valor debe ser superior o igual a 0.0"},
};

// The round trip of one pair: refused as a whole with `rechazo` (empty: it reads), or read, written,
// read and written again to the same documents and records; a whole project's (`entero`) passes
// its own check both times. Each pair is read in a store of its own, without the records made since
// `alEmpezar` (the project it was written from, the pair read before it), as another run reads it.
void idaYVuelta(const Textos& origen, const std::string& rechazo, bool entero, orm::Store::Mark alEmpezar) {
  const orm::SetAside propio(alEmpezar);
  std::optional<imp::ProyectoImportado> primero;
  try {
    primero = lee(origen);
  } catch (const core::Error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr(rechazo));
    EXPECT_NE(rechazo, "") << e.what();
    return;
  }
  EXPECT_EQ(rechazo, "") << "read";
  Textos escrito;
  try {
    escrito = escribe(*primero->proyecto);
  } catch (const core::Error& e) {
    FAIL() << "a pair read cannot be written: " << e.what();
  }
  const RegistrosPorClase antes = registrosPorClase(*primero->proyecto);
  EXPECT_GT(antes.size(), 1u);
  if (entero) {
    EXPECT_FALSE(exportaRechazandoElProyecto(*primero->proyecto));
  }

  const orm::SetAside otro(alEmpezar);
  std::optional<imp::ProyectoImportado> segundo;
  ASSERT_NO_THROW(segundo = lee(escrito)) << escrito.gbxml << "\n" << escrito.quenta;
  const Textos reescrito = escribe(*segundo->proyecto);
  EXPECT_THAT(diferencias(escrito.gbxml, reescrito.gbxml), ::testing::IsEmpty());
  EXPECT_THAT(diferencias(escrito.quenta, reescrito.quenta), ::testing::IsEmpty());
  EXPECT_EQ(segundo->informe.problemas, primero->informe.problemas);
  // The project's own fields: the NBE zone, which only a Quenta element of the add-on's own carries.
  EXPECT_EQ(segundo->proyecto->value(Proyecto::NBE), primero->proyecto->value(Proyecto::NBE));

  const std::vector<DiferenciaDeClase> distintos = registrosDistintos(antes, registrosPorClase(*segundo->proyecto));
  EXPECT_TRUE(distintos.empty()) << enLineas(distintos);
  if (entero) {
    EXPECT_FALSE(exportaRechazandoElProyecto(*segundo->proyecto));
  }
}

class ParIdaVuelta : public ModelTest, public ::testing::WithParamInterface<Origen> {};

TEST_P(ParIdaVuelta, ReadWriteReadWriteGivesTheSameDocumentsAndRecords) {
  const orm::Store::Mark alEmpezar = orm::Store::instance().mark();
  idaYVuelta(GetParam().textos(GetParam().que), GetParam().rechazo, GetParam().entero, alEmpezar);
}

INSTANTIATE_TEST_SUITE_P(Par, ParIdaVuelta, ::testing::ValuesIn(kOrigenes),
                         [](const ::testing::TestParamInfo<Origen>& i) {
                           std::string nombre = i.param.que;
                           for (char& c : nombre)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return nombre;
                         });

// The sample's pair without geometry with one number of its Quenta document changed: the
// `ocurrencia`-th (from 0) element named `etiqueta` whose text is a number takes `valor`. A value its
// record's bounds take is read and written back as it is, 0 included; one they refuse fails the
// reading, naming the record, its id and the bound.
struct UnValor {
  const char* etiqueta;
  int ocurrencia;
  const char* valor;
  std::string rechazo = "";
  // The value goes to the estimated exterior facade, first insulated (mineral wool), into its
  // element `etiqueta`, which the seed leaves empty; `ocurrencia` is not looked at.
  bool enFachadaAislada = false;
};
void PrintTo(const UnValor& v, std::ostream* os) { *os << v.etiqueta << "[" << v.ocurrencia << "] = " << v.valor; }

// The seed's estimated exterior facade insulated with mineral wool, its element `etiqueta` (empty
// in the seed) holding `valor`.
Textos conFachadaAislada(const UnValor& v) {
  Textos t = deArchivo("muestra-sin-geometria.par");
  const std::size_t inicio = t.quenta.find("calculationType=\"FachadaExteriorEstimada\"");
  const std::size_t fin = t.quenta.find("</Construction>", inicio);
  if (inicio == std::string::npos || fin == std::string::npos) throw std::runtime_error("no estimated facade");
  std::string registro = t.quenta.substr(inicio, fin - inicio);
  const auto pon = [&](const std::string& etiqueta, const std::string& texto) {
    const std::regex vacio("<" + etiqueta + "( [^>]*)?/>");
    std::smatch m;
    if (!std::regex_search(registro, m, vacio)) throw std::runtime_error("no empty " + etiqueta + " in the facade");
    registro.replace(static_cast<std::size_t>(m.position(0)), static_cast<std::size_t>(m.length(0)),
                     "<" + etiqueta + m[1].str() + ">" + texto + "</" + etiqueta + ">");
  };
  pon("InsulationIsPresent", "True");
  pon("InsulationType", "MW");
  pon(v.etiqueta, v.valor);
  t.quenta.replace(inicio, fin - inicio, registro);
  return t;
}

Textos conUnValor(const UnValor& v) {
  if (v.enFachadaAislada) return conFachadaAislada(v);
  Textos t = deArchivo("muestra-sin-geometria.par");
  const std::regex numero("<((?:\\w+:)?" + std::string(v.etiqueta) + ")(?: [^>]*)?>(-?[0-9]+(?:\\.[0-9]+)?)</\\1>");
  int n = 0;
  for (std::sregex_iterator it(t.quenta.begin(), t.quenta.end(), numero), fin; it != fin; ++it, ++n)
    if (n == v.ocurrencia) {
      t.quenta.replace(static_cast<std::size_t>((*it).position(2)), static_cast<std::size_t>((*it).length(2)), v.valor);
      return t;
    }
  throw std::runtime_error("no numeric " + std::string(v.etiqueta) + " number " + std::to_string(v.ocurrencia));
}

// The start of the messages that refuse a value of one of two installations.
const std::string kBombaSalon =
    "El documento de intercambio da la instalación «Bomba de calor salón» (id «HydronicLoopEquiment_1») con un dato "
    "no válido: ";
const std::string kBombaACS =
    "El documento de intercambio da la instalación «Bomba de calor de ACS» (id «ConstantEfficiencyEquipment_2») con "
    "un dato no válido: ";

const UnValor kUnValor[] = {
    // A slab's insulation of resistance 0 (its bound is >= 0).
    {"R-value", 0, "0.0"},
    // An unheated space of volume 0 (no bound).
    {"NonHabitableSpaceVolume", 0, "0.0"},
    // A tank's volume and multiplier are above 0.
    {"TankVolume", 0, "0.0", kBombaACS + "Volumen (m3): El valor debe ser superior a 0.0"},
    {"Multiplier", 10, "0.0", kBombaACS + "Multiplicador: El valor debe ser superior a 0.0"},
    // A known tank's high temperature, which its mode declares again with a bound of its own:
    // named once.
    {"HighTemperature", 0, "0.0",
     "El documento de intercambio da la instalación «Termo eléctrico» (id «ConstantEfficiencyEquipment_1») con un "
     "dato no válido: Temperatura alta de acumulación: El valor debe ser superior a 0.0"},
    // A known boiler's tank.
    {"Multiplier", 11, "0.0",
     "El documento de intercambio da la instalación «Caldera de gas natural» (id «KnownBoilerEquipment_1») con un "
     "dato no válido: Multiplicador: El valor debe ser superior a 0.0"},
    // A heat pump's nominal efficiency and power fractions are >= 0.
    {"NominalEfficiencyRef", 0, "0.0"},
    {"NominalEfficiencyRef", 0, "-1.0", kBombaSalon + "rendNominalRef: El valor debe ser superior o igual a 0.0"},
    {"FractionPowerSupplied", 0, "-1.0",
     kBombaSalon + "fraccionPotenciaAportada: El valor debe ser superior o igual a 0.0"},
    {"FractionPowerInput", 0, "-1.0", kBombaSalon + "fraccionPotenciaEntra: El valor debe ser superior o igual a 0.0"},
    // A default floor on the ground below ground level, and a shallow one (no bound): both rated as
    // a slab, both read back with their depth.
    {"SlabDepth", 0, "-1.0"},
    {"SlabDepth", 0, "0.3"},
    // An opening's multiplier is >= 0.
    {"Multiplier", 0, "-1.0",
     "El documento de intercambio da el hueco «Ventana Sur 1» (id «Window_1») con un dato no válido: Multiplicador: "
     "El valor debe ser superior o igual a 0.0"},
    // A roof against the ground insulated with a thickness of 0 (no bound).
    {"Thickness", 1, "0.0"},
    // A Joule-effect generator's nominal efficiency of 0 (>= 0).
    {"NominalEfficiency", 1, "0.0"},
    // A boiler's covered area of 0, what its writer leaves out: the area's default.
    {"HeatingCoverage", 3, "0.0"},
    // A partition over an unheated space whose envelope is smaller than itself.
    {"NonHabitableExteriorEnvelopeArea", 0, "0.0",
     "El documento de intercambio da el cerramiento «Tabique a la escalera» (id «Surface_26») con un dato no válido: "
     "Superficie de cerramiento (m2): El valor debe ser superior o igual a 12.0"},
    // An insulated estimated facade of insulation resistance 0 or thickness 0: written back as the
    // 0 it holds, not left out.
    {"R-value", 0, "0.0", "", true},
    {"Thickness", 0, "0.0", "", true},
};

class ParUnValor : public ModelTest, public ::testing::WithParamInterface<UnValor> {};

TEST_P(ParUnValor, IsReadAndWrittenBackOrRefusedByItsRecordsBounds) {
  idaYVuelta(conUnValor(GetParam()), GetParam().rechazo, false, orm::Store::instance().mark());
}

INSTANTIATE_TEST_SUITE_P(Par, ParUnValor, ::testing::ValuesIn(kUnValor),
                         [](const ::testing::TestParamInfo<UnValor>& i) {
                           const std::string valor = i.param.valor;
                           std::string nombre = std::string(i.param.etiqueta) + "_" +
                                                (i.param.enFachadaAislada ? std::string("fachada")
                                                                          : std::to_string(i.param.ocurrencia)) +
                                                "_" +
                                                (valor.starts_with('-') ? "menos" + valor.substr(1) : valor);
                           for (char& c : nombre)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return nombre;
                         });

// One element of the sample given by its area beside a side of 0, as a host row that gives an
// element by its area writes it: its length 0.0, its height as it was (2.7 where it had none), its
// area as it was. The pair written from the project gives it the area the project gives it, and
// reads and writes back the same.
struct AreaConLadoCero {
  const char* que;
  const char* elemento;
  bool hueco = false;
};
void PrintTo(const AreaConLadoCero& a, std::ostream* os) { *os << a.elemento; }

const AreaConLadoCero kAreasConLadoCero[] = {
    // Facades: known (the issue's «Fachada Sur», whose shape is drawn only from both sides),
    // default, estimated, and an estimated wall against the ground.
    {"fachada_conocida", "Fachada Sur"},
    {"fachada_por_defecto", "Muro del cobertizo"},
    {"fachada_estimada", "Muro del garaje"},
    {"muro_contra_el_terreno", "Muro de piedra del sótano"},
    // Roofs: known (drawn from the sides it holds), default, estimated, buried.
    {"cubierta_conocida", "Cubierta plana"},
    {"cubierta_por_defecto", "Cubierta del porche"},
    {"cubierta_estimada", "Cubierta del garaje"},
    {"cubierta_enterrada", "Jardín sobre el garaje"},
    // Floors: an estimated slab (read only with both sides), exterior default and estimated, a
    // default one on the ground, and a known one on the ground, which travels in its record alone.
    {"solera_estimada", "Solera"},
    {"suelo_exterior_por_defecto", "Suelo del porche"},
    {"suelo_exterior_estimado", "Suelo sobre el pasaje"},
    {"solera_por_defecto", "Solera del sótano"},
    {"solera_conocida", "Solera de la despensa"},
    // Partitions: known vertical (its square's sides once rounded to 2 decimals), estimated vertical,
    // known upper, estimated lower.
    {"tabique_conocido", "Tabique al trastero"},
    {"tabique_estimado", "Tabique a la escalera"},
    {"techo_conocido", "Techo bajo el tejado"},
    {"suelo_interior_estimado", "Suelo sobre el garaje"},
    // A party wall, in its record alone; an opening, whose record carries its area; a roof's
    // skylight, whose sides travel in a Quenta record of its own.
    {"medianera", "Medianería con el vecino"},
    {"hueco", "Ventana Sur 1", true},
    {"lucernario", "Lucernario escalera", true},
};

// The sample with the element's length written 0.0 and its height, where it had none, 2.7: an
// opaque element's row ends with length, height, multiplier, zone and contact; an opening is an
// object of named values.
fs::path conLongitudCero(const CarpetaTemporal& carpeta, const AreaConLadoCero& a) {
  auto* t = orm::make<model::Tarvo>();
  t->importarDeArchivo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
  int cambiadas = 0;
  if (a.hueco) {
    for (core::Value& h : t->listadoHuecos().list())
      if (core::HostObject& o = h.object(); core::hostText(o.get(tarvo::atributosHueco::kDescripcion)) == a.elemento) {
        o.set(tarvo::atributosHueco::kLongitud, core::Value::bytes("0.0"));
        if (core::hostText(o.get(tarvo::atributosHueco::kAltura)).empty())
          o.set(tarvo::atributosHueco::kAltura, core::Value::bytes("2.7"));
        ++cambiadas;
      }
  } else {
    for (core::Value& fila : t->miembro(model::Tarvo::datosEnvolvente).list().at(0).list())
      if (core::List& c = fila.list(); core::hostText(c.at(0)) == a.elemento) {
        c.at(c.size() - 5) = core::Value::bytes("0.0");
        if (core::hostText(c.at(c.size() - 4)).empty()) c.at(c.size() - 4) = core::Value::bytes("2.7");
        ++cambiadas;
      }
  }
  if (cambiadas != 1) throw std::runtime_error(std::string("no one element «") + a.elemento + "» in the sample");
  const fs::path archivo = carpeta.ruta() / "lado-cero.tarvo";
  t->saveTarvo(archivo);
  return archivo;
}

// The element's length and area in a project, by its name.
std::pair<std::optional<double>, double> dimensiones(const Proyecto& p, const AreaConLadoCero& a) {
  if (a.hueco) {
    for (const model::Hueco* h : p.related(Proyecto::huecos))
      if (h->getOr(model::Hueco::nombre, std::string()) == a.elemento)
        return {h->get(model::Hueco::longitud), h->getOr(model::Hueco::superficie, 0.0)};
  } else {
    for (const model::Cerramiento* c : p.related(Proyecto::cerramientos))
      if (c->getOr(model::Cerramiento::nombre, std::string()) == a.elemento)
        return {c->get(model::Cerramiento::longitud), c->getOr(model::Cerramiento::superficie, 0.0)};
  }
  throw std::runtime_error(std::string("no «") + a.elemento + "» in the project");
}

// What the pair says of the area of the opening of that name: the product of the sides of its gbXML
// `Opening` or of its Quenta record (a roof's opening's) with the multiplier of its Quenta `Opening`,
// and that `Opening`'s area.
std::pair<double, double> areasDelHueco(const Textos& t, const std::string& nombre) {
  namespace doc = model::documentos;
  const core::xml::Element gbxml = core::xml::parse(t.gbxml), quenta = core::xml::parse(t.quenta);
  std::vector<const core::xml::Element*> openings = doc::descendientes(gbxml, model::kNamespaceGbXML, "Opening");
  for (const core::xml::Element* r : doc::descendientes(quenta, model::kNamespaceQuenta, "OpeningRecord"))
    openings.push_back(r);
  for (const core::xml::Element* o : openings) {
    const std::string_view ns = o->namespaceUri();
    if (doc::hijoObligatorio(*o, ns, "Name").text() != nombre) continue;
    const core::xml::Element& lados = doc::hijoObligatorio(*o, ns, "RectangularGeometry");
    const core::xml::Element* q =
        doc::buscarPorAtributo(quenta, model::kNamespaceQuenta, "Opening", "id", o->attribute("id").value_or(""));
    if (!q) throw std::runtime_error("no Quenta Opening for «" + nombre + "»");
    const auto numero = [](const core::xml::Element& e, std::string_view ns, std::string_view hijo) {
      return doc::numero(doc::hijoObligatorio(e, ns, hijo));
    };
    const double multiplicador = numero(*q, model::kNamespaceQuenta, "Multiplier");
    return {numero(lados, ns, "Width") * numero(lados, ns, "Height") * multiplicador,
            numero(*q, model::kNamespaceQuenta, "Area")};
  }
  throw std::runtime_error("no opening «" + nombre + "» in the pair");
}

class ParAreaConLadoCero : public ModelTest, public ::testing::WithParamInterface<AreaConLadoCero> {};

TEST_P(ParAreaConLadoCero, IsReadBackWithItsAreaAndWrittenBackTheSame) {
  const orm::Store::Mark alEmpezar = orm::Store::instance().mark();
  const CarpetaTemporal carpeta;
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(conLongitudCero(carpeta, GetParam()));
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::imagen, core::Value());
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::plano, core::Value());
  const auto [longitud, area] = dimensiones(*p, GetParam());
  ASSERT_EQ(longitud, 0.0);
  ASSERT_GT(area, 0.0);
  const Textos textos = escribe(*p);
  // An opening's sides and its area, which the documents carry apart, give it one area.
  if (GetParam().hueco) {
    const auto [deLosLados, dada] = areasDelHueco(textos, GetParam().elemento);
    EXPECT_NEAR(dada, area, 1e-9 * area);
    EXPECT_NEAR(deLosLados, dada, 1e-9 * dada);
  }
  {
    const orm::SetAside propio(alEmpezar);
    const imp::ProyectoImportado leido = lee(textos);
    EXPECT_NEAR(dimensiones(*leido.proyecto, GetParam()).second, area, 1e-9 * area);
  }
  idaYVuelta(textos, "", true, alEmpezar);
}

INSTANTIATE_TEST_SUITE_P(Par, ParAreaConLadoCero, ::testing::ValuesIn(kAreasConLadoCero),
                         [](const ::testing::TestParamInfo<AreaConLadoCero>& i) { return std::string(i.param.que); });

// The sample's pair with one cell of a host row of its installations set changed. A cell its
// installation's reader does not read but its writer writes from the record: the record and its
// kept row then disagree, and the pair written back gives the row the writer's cell. Read, the row
// is held as the writer writes it, so that the pair written reads back the same records. A value the
// installation's checks refuse, for which its writer would leave it out: the pair is refused,
// naming the installation and its set.
struct FilaDeConjunto {
  const char* que;
  // The installation's row in the installations set's record, from its name on, and the text of
  // the row that takes `cambiado`.
  const char* instalacion;
  const char* original;
  const char* cambiado;
  const char* rechazo = "";
};
void PrintTo(const FilaDeConjunto& f, std::ostream* os) { *os << f.que; }

const FilaDeConjunto kFilasDeConjunto[] = {
    // A known lighting's power (position 2), which its writer works out from its installed power.
    {"potencia_de_una_iluminacion", "<Item type=\"text\">Luces del salón</Item>", "<Item type=\"real\">300.0</Item>",
     "<Item type=\"real\">150.0</Item>"},
    // An estimated Joule generator's heating area (its coverage's first cell), which its writer
    // works out from its covered share.
    {"superficie_de_un_generador", "<Item type=\"bytes\">Radiadores eléctricos</Item>",
     "<Item type=\"bytes\">15.00</Item>", "<Item type=\"bytes\">98.00</Item>"},
    // A boiler's fuel that is none of the host's.
    {"combustible_de_una_caldera", "<Item type=\"bytes\">Caldera eléctrica de apoyo</Item>",
     "<Item type=\"bytes\">Electricidad</Item>", "<Item type=\"bytes\">electricidad</Item>",
     "El documento de intercambio da la instalación «Caldera eléctrica de apoyo» del conjunto de medidas de mejora "
     "«Instalaciones» (id «MeasureSet_Medidas_"},
    // A heat pump's tank of multiplier 0 (the row's first cell of 1.0), which the tank's bounds
    // refuse: its writer writes the pump without it.
    {"multiplicador_del_deposito_de_una_bomba", "<Item type=\"bytes\">Bomba de calor aerotérmica</Item>",
     "<Item type=\"bytes\">1.0</Item>", "<Item type=\"bytes\">0.0</Item>",
     "El documento de intercambio da la instalación «Bomba de calor aerotérmica» del conjunto de medidas de mejora "
     "«Instalaciones» (id «MeasureSet_Medidas_"},
};

Textos conFilaDeConjunto(const FilaDeConjunto& f) {
  Textos t = deMuestra("muestra.tarvo");
  const std::size_t conjunto = t.quenta.find("<Name type=\"bytes\">Instalaciones</Name>");
  const std::size_t fila = t.quenta.find(f.instalacion, conjunto);
  const std::size_t celda = t.quenta.find(f.original, fila);
  if (conjunto == std::string::npos || fila == std::string::npos || celda == std::string::npos)
    throw std::runtime_error(std::string("no ") + f.original + " in the row of " + f.instalacion);
  t.quenta.replace(celda, std::string_view(f.original).size(), f.cambiado);
  return t;
}

class ParFilaDeConjunto : public ModelTest, public ::testing::WithParamInterface<FilaDeConjunto> {};

TEST_P(ParFilaDeConjunto, ASetsInstallationHoldsItsRowAsItsWriterWritesIt) {
  const orm::Store::Mark alEmpezar = orm::Store::instance().mark();
  idaYVuelta(conFilaDeConjunto(GetParam()), GetParam().rechazo, true, alEmpezar);
}

INSTANTIATE_TEST_SUITE_P(Par, ParFilaDeConjunto, ::testing::ValuesIn(kFilasDeConjunto),
                         [](const ::testing::TestParamInfo<FilaDeConjunto>& i) { return std::string(i.param.que); });

// The sample's pair with the new U of the envelope set's roof insulation (its host record's 0.3)
// written 0.0, which the measure's writer refuses: its reader refuses it too, naming the measure, and
// the set is kept as the host gave it, so that the project read is written, with the record as it
// came. The pair written reads and writes back the same (the first reading's problems name the set's
// record by the id it had, the later ones by the id of a kept set's record).
TEST_F(ModelTest, APairWhoseMeasureHasANewUOfZeroKeepsThatSetAsRead) {
  const orm::Store::Mark alEmpezar = orm::Store::instance().mark();
  const std::string medida = "<Item type=\"bytes\">Aislamiento de cubierta</Item>";
  const std::string celda = "<Item type=\"bytes\">0.3</Item>";
  Textos t = deMuestra("muestra.tarvo");
  const std::size_t conjunto = t.quenta.find("<Name type=\"bytes\">Envolvente</Name>");
  const std::size_t registro = t.quenta.find("Adición de Aislamiento Térmico", t.quenta.find(medida, conjunto));
  const std::size_t nuevaU = t.quenta.find(celda, registro);
  ASSERT_NE(conjunto, std::string::npos);
  ASSERT_NE(nuevaU, std::string::npos);
  t.quenta.replace(nuevaU, celda.size(), "<Item type=\"bytes\">0.0</Item>");
  // The measure's record, up to the next measure's kind.
  const auto deLaMedida = [&](const std::string& quenta) {
    const std::size_t inicio = quenta.find(medida);
    return quenta.substr(inicio, quenta.find("Sustitución/mejora de Huecos", inicio) - inicio);
  };
  Textos escrito;
  {
    const orm::SetAside propio(alEmpezar);
    const imp::ProyectoImportado leido = lee(t);
    EXPECT_THAT(leido.informe.problemas,
                ::testing::Contains(
                    "No se ha podido importar el conjunto de medidas de mejora «Envolvente»: El dato «nuevoU» de la "
                    "medida de mejora «Aislamiento de cubierta» debe ser mayor que 0 (registro MeasureSet "
                    "«MeasureSet_Medidas_1» del documento Quenta)"));
    std::vector<std::string> conjuntos, guardados;
    for (const model::ConjuntoMedidaMejora* c : leido.proyecto->related(Proyecto::conjuntos))
      conjuntos.push_back(c->getOr(model::ConjuntoMedidaMejora::nombre, std::string()));
    for (const Proyecto::GrupoSinLeer& g : leido.proyecto->gruposSinLeerGuardados())
      guardados.push_back(tarvo::nombreDelGrupo(g.grupo));
    EXPECT_THAT(conjuntos, ::testing::Not(::testing::Contains("Envolvente")));
    EXPECT_THAT(guardados, ::testing::Contains("Envolvente"));
    try {
      escrito = escribe(*leido.proyecto);
    } catch (const core::Error& e) {
      FAIL() << "a pair read cannot be written: " << e.what();
    }
    EXPECT_EQ(deLaMedida(escrito.quenta), deLaMedida(t.quenta));
  }
  idaYVuelta(escrito, "", true, alEmpezar);
}

}  // namespace
}  // namespace modeltest
