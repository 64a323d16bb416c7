// The project's measure sets taken from the host's list of measure groups, and the file of a
// whole-building group looked for beside the project's host file.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/archivo_conjunto.hpp"
#include "core/encoding.hpp"
#include "core/winpath.hpp"
#include "hostlib/hostutils.hpp"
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

using GrupoSinLeer = Proyecto::GrupoSinLeer;

// The kept entries: position, group and cost rows, each checked for its shape.
std::vector<GrupoSinLeer> gruposSinLeerDe(const Proyecto& proyecto) {
  std::vector<GrupoSinLeer> r;
  const Value lista = proyecto.value(Proyecto::gruposSinLeer);
  if (!lista.isList()) return r;
  for (const Value& e : lista.list()) {
    if (!e.isList() || e.list().size() != 3 || !e.list()[0].isInt())
      throw core::InternalError("Proyecto::gruposSinLeer holds an entry that is no [position, group, rows]");
    const Value& grupo = e.list()[1];
    r.push_back({static_cast<std::size_t>(e.list()[0].asInt()), grupo, e.list()[2],
                 grupo.isObject() && claseHost(grupo.object()) == kGrupoEdificioCompleto});
  }
  return r;
}

const core::List* celdas(const Value& fila) { return fila.isList() || fila.isTuple() ? &fila.items() : nullptr; }

// The cost rows of a group, by their places in `filas`: those whose set column names the group, a
// whole-building group's as its one measure finds them (hostlib::filasDeLaMedida).
std::vector<std::size_t> filasDelGrupo(const Proyecto& proyecto, const core::List& filas, const Value& grupo) {
  const std::string nombre = tarvo::nombreDelGrupo(grupo);
  if (nombre.empty()) return {};
  if (grupo.isObject() && claseHost(grupo.object()) == kGrupoEdificioCompleto)
    return hostlib::filasDeLaMedida(filas, Value(nombre), Value(), true,
                                    proyecto.gruposDelMismoConjunto(nombre).size() <= 1);
  std::vector<std::size_t> r;
  for (std::size_t i = 0; i < filas.size(); ++i) {
    const core::List* c = celdas(filas[i]);
    if (c && c->size() >= 2 && ((*c)[1].isText() || (*c)[1].isBytes()) && core::hostText((*c)[1]) == nombre)
      r.push_back(i);
  }
  return r;
}

std::string nombrado(const Value& nombre) {
  return nombre.isText() || nombre.isBytes() ? "«" + core::hostText(nombre) + "»" : std::string("sin nombre");
}

// The measures of the sets read from the host's list (`leidos`) that no row of the host cost table is
// the costs of, and the rows that are the costs of none of them nor of a kept group, each named in
// `problemas`; those rows are kept (filasSinMedida). Nothing is looked at when the project has no
// cost table.
void revisaTablaDeCostes(Proyecto& proyecto, const std::vector<ConjuntoMedidaMejora*>& leidos, const Value& costes,
                         std::vector<std::string>& problemas) {
  Value sinMedida = Value::makeList();
  proyecto.set(Proyecto::filasSinMedida, sinMedida);
  Value repetidas = Value::makeList();
  proyecto.set(Proyecto::filasRepetidas, repetidas);
  if (!costes.isList() && !costes.isTuple()) return;
  const core::List& filas = costes.items();
  std::vector<bool> deAlguna(filas.size(), false);
  for (const ConjuntoMedidaMejora* conjunto : leidos)
    for (const MedidaMejora* medida : conjunto->related(ConjuntoMedidaMejora::medidas)) {
      const std::vector<std::size_t> suyas = medida->filasDeCostes(filas);
      for (std::size_t i : suyas) deAlguna[i] = true;
      const std::string laMedida = "La medida de mejora " + nombrado(medida->value(MedidaMejora::nombre)) +
                                   " del conjunto de medidas de mejora " +
                                   nombrado(conjunto->value(ConjuntoMedidaMejora::nombre));
      if (suyas.empty())
        problemas.push_back(laMedida +
                            " no tiene fila en la tabla de costes de Tarvo: se queda con la vida útil, la inversión y "
                            "el coste de mantenimiento por defecto");
      if (suyas.size() < 2) continue;
      // The host reads the first as well; the others go back as they came.
      problemas.push_back(laMedida + " tiene " + (suyas.size() == 2 ? std::string("dos") : std::to_string(suyas.size())) +
                          " filas en la tabla de costes: se usa la primera");
      for (std::size_t k = 1; k < suyas.size(); ++k) repetidas.list().push_back(filas[suyas[k]]);
    }
  for (const GrupoSinLeer& g : gruposSinLeerDe(proyecto))
    for (std::size_t i : filasDelGrupo(proyecto, filas, g.grupo)) deAlguna[i] = true;
  for (std::size_t i = 0; i < filas.size(); ++i) {
    if (deAlguna[i]) continue;
    std::string texto = "La fila " + std::to_string(i + 1) + " de la tabla de costes de Tarvo";
    const core::List* c = celdas(filas[i]);
    if (c && c->size() > 1)
      texto += ", de la medida " + nombrado((*c)[0]) + " del conjunto " + nombrado((*c)[1]) + ",";
    problemas.push_back(texto + " no es de ninguna medida de mejora del proyecto: se guarda tal como está");
    sinMedida.list().push_back(filas[i]);
  }
}

// A set name that two or more whole-building groups stand for, named among the problems at its first
// group: each group keeps its own name and its own cost row.
void nombraConjuntoCompartido(const Proyecto& proyecto, const std::string& nombreGrupo, const std::string& nombreConjunto,
                              std::set<std::string>& compartidos, std::vector<std::string>& problemas) {
  const std::vector<std::string> grupos = proyecto.gruposDelMismoConjunto(nombreGrupo);
  if (grupos.size() < 2 || !compartidos.insert(nombreConjunto).second) return;
  std::string lista;
  for (std::size_t i = 0; i < grupos.size(); ++i)
    lista += (i == 0 ? "" : i + 1 == grupos.size() ? " y " : ", ") + ("«" + grupos[i] + "»");
  problemas.push_back("Los grupos de Tarvo " + lista + " son del mismo conjunto de medidas de mejora «" +
                      nombreConjunto + "»: cada uno conserva su nombre y toma solo la fila de costes de su nombre");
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
  // A group that gives no set is kept whole, with its cost rows: it is the user's work even while
  // its file is away or this program cannot read it, and every export writes it back.
  olvidaGruposSinLeer();
  // The sets this import took from the list, whose measures the host cost table is checked against.
  std::vector<ConjuntoMedidaMejora*> leidos;
  // The set names two whole-building groups stand for, each named once.
  std::set<std::string> compartidos;
  // The host cost table, for the rows of a group kept; none when the project has none.
  const auto costesDelHost = [this] {
    try {
      return tarvo().posicion(Tarvo::datosAnalisis, 2);
    } catch (const core::Error&) {
      return Value();
    }
  };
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
      // A whole-building group's set name is read as the add-on reads it: a name holding dots of
      // its own ("Opción 1.5.tarvo") stays the set's, and two such sets stay two.
      nombreConjunto = edificioCompleto ? tarvo::nombreConjuntoEdificioCompleto(nombreGrupo) : nombreGrupo;
      if (edificioCompleto) {
        nombraConjuntoCompartido(*this, nombreGrupo, nombreConjunto, compartidos, problemas);
        // Beside the project first: a project copied or moved with its sets' folder reads its own
        // copies, not the files at the paths it was saved with, which may be another project's.
        const std::string ruta = rutaDelGrupo(grupo.object());
        const Value archivo = rutaArchivo();
        const std::string archivoProyecto = archivo.isText() || archivo.isBytes() ? core::hostText(archivo) : "";
        const bool suya = existe(ruta) && !core::enCarpetaDeOtroProyecto(ruta, archivoProyecto);
        const bool propia = suya && !archivoProyecto.empty() && core::enCarpetaDelProyecto(ruta, archivoProyecto);
        std::vector<std::string> probadas;
        bool junto = false;
        if (!propia) {
          probadas = corrigeRutaDelArchivoDeLaMedidaDeMejora(grupo);
          const std::string hallada = rutaDelGrupo(grupo.object());
          junto = existe(hallada) && std::find(probadas.begin(), probadas.end(), hallada) != probadas.end();
        }
        if (!propia && !junto && !suya) {
          std::string texto = "No se ha encontrado el archivo «" + ruta + "» del conjunto de medidas de mejora «" +
                              nombreConjunto + "»; se ha buscado también en:";
          for (const std::string& p : probadas) texto += " «" + p + "»";
          if (probadas.empty()) texto += " ninguna otra ruta";
          texto += "; el conjunto se guarda tal como está";
          problemas.push_back(texto);
          guardaGrupoSinLeer(i, grupo, costesDelHost());
          continue;
        }
      }
    } catch (const core::Error& e) {
      problemas.push_back("No se ha podido importar el conjunto de medidas de mejora «" +
                          (nombreConjunto.empty() ? "posición " + std::to_string(i) : nombreConjunto) +
                          "»: " + e.what());
      guardaGrupoSinLeer(i, grupo, costesDelHost());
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
      leidos.push_back(conjunto);
    } catch (const std::exception& e) {
      problemas.push_back("No se ha podido importar el conjunto de medidas de mejora «" +
                          core::hostText(conjunto->value(ConjuntoMedidaMejora::nombre)) + "»: " + e.what());
      // Out of the project and its registry, with whatever measures and openings it held.
      conjunto->delete_();
      guardaGrupoSinLeer(i, grupo, costesDelHost());
    }
  }
  revisaTablaDeCostes(*this, leidos, costesDelHost(), problemas);
  return problemas;
}

std::vector<std::string> Proyecto::corrigeRutaDelArchivoDeLaMedidaDeMejora(const Value& conjuntoTarvo) const {
  if (!conjuntoTarvo.isObject())
    throw core::InternalError("Proyecto::corrigeRutaDelArchivoDeLaMedidaDeMejora was given no host group");
  core::HostObject& grupo = conjuntoTarvo.object();
  const std::string ruta = rutaDelGrupo(grupo);
  const Value archivoProyecto = rutaArchivo();
  const std::string textoArchivo =
      archivoProyecto.isText() || archivoProyecto.isBytes() ? core::hostText(archivoProyecto) : std::string();
  std::string carpeta = core::winpath::split(textoArchivo).first;
  // A project file named without a folder ("casa.tarvo") lies in the current one.
  if (carpeta.empty() && !textoArchivo.empty()) carpeta = ".";
  // The candidates are looked for on this machine: a folder that shows no separator of its own (a
  // relative one, "data" of "data/casa.tarvo") takes this system's, not the host's.
  if (!carpeta.empty() && carpeta.find_first_of("/\\") == std::string::npos &&
      !(carpeta.size() == 2 && carpeta[1] == ':'))
    carpeta += static_cast<char>(std::filesystem::path::preferred_separator);
  const bool enBytes = grupo.get(tarvo::atributosGrupo::kMejoras).isBytes();

  std::vector<std::string> probadas;
  const std::string nombreProyecto = core::winpath::split(textoArchivo).second;
  for (const std::string& candidata : core::winpath::candidatasDelProyecto(carpeta, nombreProyecto, ruta)) {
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

// --- groups kept as the host gave them ---

void Proyecto::olvidaGruposSinLeer() {
  set(Proyecto::gruposSinLeer, Value::makeList());
  set(Proyecto::filasSinMedida, Value::makeList());
  set(Proyecto::filasRepetidas, Value::makeList());
}

void Proyecto::guardaGrupoSinLeer(std::size_t posicion, const Value& grupo, const Value& costes) {
  Value filas = Value::makeList();
  if (costes.isList() || costes.isTuple())
    for (std::size_t i : filasDelGrupo(*this, costes.items(), grupo)) filas.list().push_back(costes.items()[i]);
  Value lista = value(Proyecto::gruposSinLeer);
  if (!lista.isList()) {
    lista = Value::makeList();
    set(Proyecto::gruposSinLeer, lista);
  }
  lista.list().push_back(Value::makeList({Value(static_cast<std::int64_t>(posicion)), grupo, std::move(filas)}));
}

bool Proyecto::olvidaGrupoSinLeer(std::string_view nombreGrupo) {
  const Value lista = value(Proyecto::gruposSinLeer);
  if (!lista.isList()) return false;
  core::List& entradas = lista.list();
  for (std::size_t i = 0; i < entradas.size(); ++i) {
    const Value& grupo = entradas[i].list().at(1);
    if (!grupo.isObject() || !grupo.object().has(tarvo::atributosGrupo::kNombre) ||
        tarvo::nombreDelGrupo(grupo) != nombreGrupo)
      continue;
    const std::int64_t posicion = entradas[i].list().at(0).asInt();
    entradas.erase(entradas.begin() + static_cast<std::ptrdiff_t>(i));
    // Each later group goes back one place up, where the forgotten one no longer stands before it.
    for (Value& otra : entradas)
      if (const std::int64_t p = otra.list().at(0).asInt(); p > posicion) otra.list()[0] = Value(p - 1);
    return true;
  }
  return false;
}

void Proyecto::incluyeGruposSinLeer(core::List& grupos) const {
  // In the order they were read: each goes back at its place in the host's list as it was.
  for (const GrupoSinLeer& g : gruposSinLeerDe(*this))
    grupos.insert(grupos.begin() + static_cast<std::ptrdiff_t>(std::min(g.posicion, grupos.size())), g.grupo);
}

void Proyecto::incluyeFilasSinLeer(core::List& filas) const {
  for (const GrupoSinLeer& g : gruposSinLeerDe(*this))
    if (g.filas.isList() || g.filas.isTuple())
      for (const Value& f : g.filas.items()) filas.push_back(f);
  // A row of no measure goes back unless a measure now writes one of the same names (renamed to
  // it since): that one's costs are the measure's.
  const auto columnas = [](const Value& fila) -> std::optional<std::pair<std::string, std::string>> {
    const core::List* c = celdas(fila);
    if (!c || c->size() < 2) return std::nullopt;
    for (std::size_t i : {0u, 1u})
      if (!(*c)[i].isText() && !(*c)[i].isBytes()) return std::nullopt;
    return std::pair{core::hostText((*c)[0]), core::hostText((*c)[1])};
  };
  const std::size_t escritas = filas.size();
  if (const Value sinMedida = value(Proyecto::filasSinMedida); sinMedida.isList())
    for (const Value& f : sinMedida.list()) {
      const auto propias = columnas(f);
      const bool repetida = propias && std::any_of(filas.begin(), filas.begin() + static_cast<std::ptrdiff_t>(escritas),
                                                   [&](const Value& otra) { return columnas(otra) == propias; });
      if (!repetida) filas.push_back(f);
    }
  // A measure's second row behind its first, where the host reads the first still.
  if (const Value repetidas = value(Proyecto::filasRepetidas); repetidas.isList())
    for (const Value& f : repetidas.list()) {
      const auto propias = columnas(f);
      auto tras = filas.end();
      for (auto it = filas.begin(); propias && it != filas.end(); ++it)
        if (columnas(*it) == propias) tras = it + 1;
      filas.insert(tras, f);
    }
}

std::vector<std::string> Proyecto::gruposDelMismoConjunto(std::string_view nombreGrupo) const {
  std::vector<std::string> r;
  const Tarvo* t = parent(Proyecto::registroTarvo);
  const Value lista = t ? t->miembro(Tarvo::listadoConjuntosMMUsuario) : Value();
  if (!lista.isList() && !lista.isTuple()) return r;
  const std::string conjunto = tarvo::nombreConjuntoEdificioCompleto(nombreGrupo);
  for (const Value& grupo : lista.items()) {
    if (!grupo.isObject() || claseHost(grupo.object()) != kGrupoEdificioCompleto) continue;
    const std::string nombre = tarvo::nombreDelGrupo(grupo);
    if (!nombre.empty() && tarvo::nombreConjuntoEdificioCompleto(nombre) == conjunto) r.push_back(nombre);
  }
  return r;
}

std::vector<Proyecto::GrupoSinLeer> Proyecto::gruposSinLeerGuardados() const { return gruposSinLeerDe(*this); }

std::vector<std::string> Proyecto::nombresGruposSinLeer() const {
  std::vector<std::string> r;
  for (const GrupoSinLeer& g : gruposSinLeerDe(*this))
    if (g.grupo.isObject() && g.grupo.object().has(tarvo::atributosGrupo::kNombre))
      r.push_back(tarvo::nombreDelGrupo(g.grupo));
  return r;
}

}  // namespace model
