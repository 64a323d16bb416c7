// The host's whole-building groups: a renovation defined as a whole other project file, and its
// rating, which reads that file and rates the building it holds.
#include "tarvo/standin/grupo_medidas.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/pickle.hpp"
#include "tarvo/standin/calificacion.hpp"
#include "tarvo/standin/proyecto_archivo.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// Records of a host project file, in the file's order; the last may be missing from an older file.
enum Registro : std::size_t {
  kVersion = 0,
  kDatosGenerales = 2,
  kDatosEnvolvente = 3,
  kDatosInstalaciones = 4,
  kDatosSombras = 9,
  kEsEdificioExistente = 13,
  kRegistros = 14,
};
// The zone list within the envelope array.
constexpr std::size_t kZonasEnvolvente = 3;

const Value& atributo(const core::HostObject& o, std::string_view nombre) {
  static const Value nulo;
  return o.has(nombre) ? o.get(nombre) : nulo;
}

std::string texto(const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : std::string(); }

[[noreturn]] void errorDeArchivo(const std::string& grupo, const std::string& ruta, const std::string& que) {
  throw core::FileError("El archivo «" + ruta + "» del edificio rehabilitado del grupo de medidas de Tarvo «" + grupo +
                        "» " + que);
}

// The records of the project file at `ruta`, read as the host reads its project files (the same
// classes allowed); a record past the last that the file holds is null.
std::vector<Value> leeArchivo(const std::string& grupo, const std::string& ruta) {
  std::ifstream in(std::filesystem::path(ruta), std::ios::binary);
  if (!in) errorDeArchivo(grupo, ruta, "no existe o no se puede abrir");
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) errorDeArchivo(grupo, ruta, "no se puede leer");
  std::vector<Value> registros;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < kRegistros; ++i) {
    try {
      registros.push_back(core::pickle::load(data, pos, clasesDelArchivoDeProyecto()));
    } catch (const core::pickle::ReadError&) {
      // Only the last record may be left out, as an older file does.
      if (i < kEsEdificioExistente)
        errorDeArchivo(grupo, ruta, "no es un proyecto de Tarvo: su registro " + std::to_string(i + 1) + " no se lee");
      registros.emplace_back();
    }
  }
  return registros;
}

const Value& lista(const std::vector<Value>& registros, std::size_t i, const std::string& grupo,
                   const std::string& ruta, std::size_t minimo = 0) {
  const Value& v = registros[i];
  if (!(v.isList() || v.isTuple()) || v.items().size() < minimo)
    errorDeArchivo(grupo, ruta, "no es un proyecto de Tarvo: su registro " + std::to_string(i + 1) +
                                    " no es una lista de la forma de Tarvo");
  return v;
}

// The program of a version text "Tarvov<number> <program>", of the text's kind.
Value programa(const Value& version, const std::string& grupo, const std::string& ruta) {
  const std::optional<VersionDelArchivo> leida = leeVersionDelArchivo(version);
  if (!leida) errorDeArchivo(grupo, ruta, "no da su versión de Tarvo en la forma «Tarvov<versión> <programa>»");
  if (version.isBytes()) return Value::bytes(core::encodeCp1252(leida->programa));
  return Value(leida->programa);
}

}  // namespace

core::ObjectPtr mejoraEdificioCompleto(const Value& nombre, const Value& datosEdificioOriginal, const Value& fileName,
                                       const Value& caracteristicas, const Value& otrosDatos) {
  auto grupo = std::make_shared<core::pickle::PickledObject>(kModuloGrupoMedidas, kClaseGrupoEdificioCompleto,
                                                             core::pickle::PickledObject::Form::OldStyle);
  grupo->set("nombre", nombre);
  grupo->set("datosEdificioOriginal", datosEdificioOriginal);
  grupo->set("mejoras", fileName);
  grupo->set("caracteristicas", caracteristicas);
  grupo->set("otrosDatos", otrosDatos);
  return grupo;
}

void calificacionMejoraEdificioCompleto(core::HostObject& grupo) {
  const std::string nombre = texto(atributo(grupo, "nombre"));
  const Value& ruta = atributo(grupo, "mejoras");
  if (!ruta.isText() && !ruta.isBytes())
    throw core::FileError("El grupo de medidas de edificio completo de Tarvo «" + nombre +
                          "» no da la ruta del archivo del edificio rehabilitado («mejoras»)");
  const std::string camino = core::hostText(ruta);
  const std::vector<Value> registros = leeArchivo(nombre, camino);

  const Value& envolvente = lista(registros, kDatosEnvolvente, nombre, camino, kZonasEnvolvente + 1);
  const Value& instalaciones = lista(registros, kDatosInstalaciones, nombre, camino);
  const Value& sombras = lista(registros, kDatosSombras, nombre, camino);
  const Value& generales = lista(registros, kDatosGenerales, nombre, camino);
  const Value variante = programa(registros[kVersion], nombre, camino);
  const bool residencial = texto(variante) == "Residencial";
  const Value existente =
      registros[kEsEdificioExistente].isNull() ? Value(true) : registros[kEsEdificioExistente];

  const ArgumentosEdificio argumentos{.datosGenerales = generales,
                                      .datosEnvolvente = envolvente,
                                      .datosInstalaciones = instalaciones,
                                      .programa = variante,
                                      .subgrupos = envolvente.items()[kZonasEnvolvente],
                                      .datosSombras = sombras,
                                      .escala = Value(residencial ? escalaResidencial() : escalaTerciario()),
                                      .esEdificioExistente = existente};
  const std::shared_ptr<DatosEdificio> nuevo =
      residencial ? datosEdificio(argumentos) : datosEdificioTerciario(argumentos);
  nuevo->calificacion();

  // Set once rated: a file that cannot be read or rated leaves the group as it was.
  grupo.set("datosNuevoEdificio", Value(core::ObjectPtr(nuevo)));
  grupo.set("datosInstalaciones", instalaciones);
}

}  // namespace tarvo::standin
