// The project's measure sets taken from the host's list of measure groups, and the file of a
// whole-building group looked for beside the project's host file.
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/encoding.hpp"
#include "core/winpath.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace model {
namespace {

// The host's class names of the two kinds of group. A group read from a project file carries its
// module too ("MedidasDeMejora.objetoGrupoMejoras.grupoMedidasMejora"): only the last name counts.
constexpr std::string_view kGrupoMedidas = "grupoMedidasMejora";
constexpr std::string_view kGrupoEdificioCompleto = "mejoraEdificioCompleto";

std::string_view claseHost(const core::HostObject& objeto) {
  std::string_view nombre = objeto.className();
  const std::size_t punto = nombre.rfind('.');
  return punto == std::string_view::npos ? nombre : nombre.substr(punto + 1);
}

// Whether a file or a folder is at the path (a UTF-8 text); a path the system cannot look at is
// none.
bool existe(const std::string& ruta) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path(ruta), error) && !error;
}

// The group's file path (`mejoras`) as text; FileError naming the group when it holds no path text.
std::string rutaDelGrupo(const core::HostObject& grupo) {
  const Value ruta = grupo.has(tarvo::atributosGrupo::kMejoras) ? grupo.get(tarvo::atributosGrupo::kMejoras) : Value();
  if (!ruta.isText() && !ruta.isBytes())
    throw core::FileError("El grupo de medidas de edificio completo de Tarvo «" +
                          (grupo.has("nombre") ? core::hostText(grupo.get("nombre")) : std::string()) +
                          "» no da la ruta de su archivo");
  return core::hostText(ruta);
}

// The group's name as the host gives it; FileError when it has none.
std::string nombreDelGrupo(const core::HostObject& grupo, std::size_t posicion) {
  const Value nombre = grupo.has("nombre") ? grupo.get("nombre") : Value();
  if (!nombre.isText() && !nombre.isBytes())
    throw core::FileError("El grupo de medidas de Tarvo en la posición " + std::to_string(posicion) +
                          " no tiene nombre");
  return core::hostText(nombre);
}

// The project's set of class `clase` that wraps the host group, the very object; null when none
// does. Sets of other projects are never looked at.
ConjuntoMedidaMejora* conjuntoDelGrupo(const Proyecto& proyecto, const orm::ClassInfo& clase, const Value& grupo,
                                       const std::string& nombre) {
  std::vector<ConjuntoMedidaMejora*> encontrados;
  for (ConjuntoMedidaMejora* conjunto : proyecto.related(Proyecto::conjuntos)) {
    const Value envuelto = conjunto->value(ConjuntoMedidaMejora::conjuntoTarvo);
    if (&conjunto->cls() == &clase && envuelto.isObject() && envuelto.objectPtr() == grupo.objectPtr())
      encontrados.push_back(conjunto);
  }
  if (encontrados.size() > 1)
    throw core::UserDataError("Se han encontrado múltiples objetos: el proyecto tiene " +
                              std::to_string(encontrados.size()) +
                              " conjuntos de medidas de mejora del grupo de Tarvo «" + nombre + "»");
  return encontrados.empty() ? nullptr : encontrados.front();
}

}  // namespace

std::vector<std::string> Proyecto::importarDeTarvoConjuntos() { return importarDeTarvoConjuntosMM(); }

std::vector<std::string> Proyecto::importarDeTarvoConjuntosMM() {
  std::vector<std::string> problemas;
  const Value lista = tarvo().miembro(Tarvo::listadoConjuntosMMUsuario);
  if (!lista.isList() && !lista.isTuple())
    throw core::FileError("La lista «" + std::string(Tarvo::listadoConjuntosMMUsuario.name()) +
                          "» del proyecto de Tarvo no es una lista");
  // A copy: a set's import must not change the list walked.
  const core::List grupos = lista.items();
  for (std::size_t i = 0; i < grupos.size(); ++i) {
    const Value& grupo = grupos[i];
    if (!grupo.isObject()) continue;
    const std::string_view clase = claseHost(grupo.object());
    const bool edificioCompleto = clase == kGrupoEdificioCompleto;
    if (!edificioCompleto && clase != kGrupoMedidas) continue;

    std::string nombreGrupo;
    std::string nombreConjunto;
    ConjuntoMedidaMejora* conjunto = nullptr;
    try {
      nombreGrupo = nombreDelGrupo(grupo.object(), i);
      // The set's name: a whole-building group's file name up to its first ".".
      nombreConjunto = edificioCompleto ? nombreGrupo.substr(0, nombreGrupo.find('.')) : nombreGrupo;
      if (edificioCompleto) {
        const std::string ruta = rutaDelGrupo(grupo.object());
        if (!existe(ruta)) {
          const std::vector<std::string> probadas = corrigeRutaDelArchivoDeLaMedidaDeMejora(grupo);
          if (!existe(rutaDelGrupo(grupo.object()))) {
            std::string texto = "No se ha encontrado el archivo «" + ruta + "» del conjunto de medidas de mejora «" +
                                nombreConjunto + "»; se ha buscado también en:";
            for (const std::string& p : probadas) texto += " «" + p + "»";
            if (probadas.empty()) texto += " ninguna otra ruta";
            problemas.push_back(texto);
            continue;
          }
        }
      }
    } catch (const core::Error& e) {
      problemas.push_back("No se ha podido importar el conjunto de medidas de mejora «" +
                          (nombreConjunto.empty() ? "posición " + std::to_string(i) : nombreConjunto) +
                          "»: " + e.what());
      continue;
    }

    // Outside the per-set catch: two sets of one group are the project's fault, not the group's.
    const orm::ClassInfo& claseConjunto =
        edificioCompleto ? orm::info<ConjuntoMedidaMejoraEdificioCompleto>() : orm::info<ConjuntoMedidaMejora>();
    conjunto = conjuntoDelGrupo(*this, claseConjunto, grupo, nombreGrupo);
    if (!conjunto) {
      conjunto = static_cast<ConjuntoMedidaMejora*>(claseConjunto.construct());
      conjunto->set(ConjuntoMedidaMejora::conjuntoTarvo, grupo);
      conjunto->set(ConjuntoMedidaMejora::nombre, nombreConjunto);
    }
    // A whole-building set takes its name from its group at every import; a measure set found
    // again keeps its own.
    if (edificioCompleto) {
      conjunto->set(ConjuntoMedidaMejora::nombre, nombreConjunto);
      conjunto->set(ConjuntoMedidaMejora::ruta, nombreGrupo);
    }
    conjunto->set(ConjuntoMedidaMejora::proyecto, this);
    try {
      // Read at each set, as each set's import may fail on it alone.
      const Value costes = tarvo().posicion(Tarvo::datosAnalisis, 2);
      conjunto->importarDeTarvo(grupo, costes);
    } catch (const std::exception& e) {
      problemas.push_back("No se ha podido importar el conjunto de medidas de mejora «" +
                          core::hostText(conjunto->value(ConjuntoMedidaMejora::nombre)) + "»: " + e.what());
      // Out of the project and its registry, with whatever measures and openings it held.
      conjunto->delete_();
    }
  }
  return problemas;
}

std::vector<std::string> Proyecto::corrigeRutaDelArchivoDeLaMedidaDeMejora(const Value& conjuntoTarvo) const {
  if (!conjuntoTarvo.isObject())
    throw core::InternalError("Proyecto::corrigeRutaDelArchivoDeLaMedidaDeMejora was given no host group");
  core::HostObject& grupo = conjuntoTarvo.object();
  const std::string ruta = rutaDelGrupo(grupo);
  const Value archivoProyecto = rutaArchivo();
  std::string carpeta = archivoProyecto.isText() || archivoProyecto.isBytes()
                            ? core::winpath::split(core::hostText(archivoProyecto)).first
                            : std::string();
  // The candidates are looked for on this machine: a folder that shows no separator of its own (a
  // relative one, "data" of "data/casa.tarvo") takes this system's, not the host's.
  if (!carpeta.empty() && carpeta.find_first_of("/\\") == std::string::npos &&
      !(carpeta.size() == 2 && carpeta[1] == ':'))
    carpeta += static_cast<char>(std::filesystem::path::preferred_separator);
  const bool enBytes = grupo.get(tarvo::atributosGrupo::kMejoras).isBytes();

  std::vector<std::string> probadas;
  for (const std::string& candidata : core::winpath::candidatasJuntoAlProyecto(carpeta, ruta)) {
    probadas.push_back(candidata);
    if (!existe(candidata)) continue;
    // Kept as the kind of text the host gave; a path its code page cannot hold stays text.
    Value nueva(candidata);
    if (enBytes) {
      try {
        nueva = Value::bytes(core::encodeCp1252(candidata, core::OnError::Strict));
      } catch (const core::ValueError&) {  // NOLINT(bugprone-empty-catch): the text form is kept
      }
    }
    grupo.set(tarvo::atributosGrupo::kMejoras, nueva);
    break;
  }
  return probadas;
}

}  // namespace model
