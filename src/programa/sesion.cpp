// The add-on run on a temporary copy of a project in the stand-in host.
#include "programa/sesion.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include "addon/devolucion.hpp"
#include "addon/traduccion.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/lector.hpp"
#include "core/archivo_conjunto.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/lectura.hpp"
#include "core/temporal.hpp"
#include "core/winpath.hpp"
#include "model/proyecto/tarvo.hpp"
#include "orm/model.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/aplicacion.hpp"
#include "tarvo/standin/bbdd.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace programa {

namespace fs = std::filesystem;
using core::Value;

namespace {

// A file the session works on copied into its folder through the one safe write, and what it held:
// a failure names the file that cannot be read (`noSeLee`, the words of the message, say what it
// is), or the copy that cannot be written (a full disk, a file-size limit), with the system's reason.
std::string copiaDeTrabajo(const fs::path& origen, const fs::path& copia, const char* noSeLee) {
  std::error_code error;
  std::string datos = core::leeArchivo(origen, error);
  if (error)
    throw core::IoError(
        core::Mensaje(noSeLee, {core::escapeInvalidUtf8(origen.string()), core::mensajeMotivoSistema(error)}));
  core::escribeArchivoSeguro(copia, datos);
  return datos;
}

// The path a whole-building group names for its file (host bytes read as text); none for a group
// of another kind.
std::optional<std::string> rutaDelGrupo(const Value& grupo) {
  namespace g = tarvo::atributosGrupo;
  if (!grupo.isObject() || !grupo.object().has(g::kMejoras)) return std::nullopt;
  const Value ruta = grupo.object().get(g::kMejoras);
  if (!ruta.isText() && !ruta.isBytes()) return std::nullopt;
  return core::hostText(ruta);
}

// The path as a text of the kind `como` is: host bytes stay bytes when the path fits the host's code
// page, else it goes as text, which the host's writer also keeps. A path of this system that is no
// UTF-8 (a folder named on a Windows disk) goes as its bytes, as the host keeps its texts: no text
// holds it, and the saved project finds the file in its own sets' folder by the file's name.
Value textoComo(const Value& como, const std::string& ruta) {
  if (!core::isValidUtf8(ruta)) return Value::bytes(ruta);
  if (!como.isBytes()) return Value(ruta);
  try {
    return Value::bytes(core::encodeCp1252(ruta, core::OnError::Strict));
  } catch (const core::ValueError&) {
    return Value(ruta);
  }
}

// `ruta` relative to `carpeta` when it is an absolute path inside it, by the text alone.
std::optional<fs::path> relativaA(const fs::path& ruta, const fs::path& carpeta) {
  if (!ruta.is_absolute()) return std::nullopt;
  const fs::path relativa = ruta.lexically_normal().lexically_relative(carpeta.lexically_normal());
  if (relativa.empty() || relativa == "." || *relativa.begin() == "..") return std::nullopt;
  return relativa;
}

bool mismoArchivo(const fs::path& a, const fs::path& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) || a.lexically_normal() == b.lexically_normal();
}

// A file of a whole-building group of a project, where that project reads it, with the group's name.
struct ArchivoNombrado {
  std::string grupo;
  fs::path archivo;
};

// The files the project file `archivo` (absolute) names for its whole-building groups: those a save
// over it may replace. None when there is no file, or none this system reads as a project: nothing
// there is then known to be the project's own.
std::vector<ArchivoNombrado> archivosNombrados(const fs::path& archivo) {
  std::error_code error;
  if (!fs::is_regular_file(archivo, error)) return {};
  std::vector<ArchivoNombrado> r;
  try {
    auto* t = orm::make<model::Tarvo>();
    struct Quitar {
      model::Tarvo* t;
      ~Quitar() { t->delete_(); }
    } quitar{t};
    t->importarDeArchivo(archivo);
    const Value grupos = t->miembro(model::Tarvo::listadoConjuntosMMUsuario);
    if (!grupos.isList()) return {};
    for (const Value& grupo : grupos.list()) {
      const std::optional<std::string> ruta = rutaDelGrupo(grupo);
      if (!ruta) continue;
      const core::BusquedaArchivoConjunto busqueda = core::buscaArchivoDelConjunto(archivo.string(), *ruta);
      if (busqueda.encontrado) r.push_back({tarvo::nombreDelGrupo(grupo), fs::absolute(*busqueda.encontrado)});
    }
  } catch (const std::exception&) {
    return {};
  }
  return r;
}

}  // namespace

std::vector<std::string> archivosEdificioCompleto(const Value& grupos) {
  std::vector<std::string> r;
  if (!grupos.isList()) return r;
  for (const Value& grupo : grupos.list()) {
    const std::optional<std::string> ruta = rutaDelGrupo(grupo);
    if (ruta && !core::winpath::split(*ruta).second.empty()) r.push_back(*ruta);
  }
  return r;
}

PlanGuardado planGuardado(const Value& grupos, const fs::path& copia, const fs::path& destino) {
  if (!grupos.isList()) return {grupos, {}};
  const fs::path carpeta = copia.parent_path();
  // The saved project's own sets' folder: every renovated building the session holds goes there,
  // so that no two projects saved into one folder share (and overwrite) each other's files.
  const fs::path suya = fs::path(core::winpath::carpetaConjuntos(destino.string()));
  // What the project the save replaces keeps there for its sets: a user's own file of a set's name
  // (another building kept beside the project, say) is no set's and is never written over.
  const std::vector<ArchivoNombrado> nombrados = archivosNombrados(destino);
  // The file that the session holds for a group, when it holds one.
  const auto enLaSesion = [&](const Value& grupo) -> std::optional<fs::path> {
    const std::optional<std::string> texto = rutaDelGrupo(grupo);
    if (!texto) return std::nullopt;
    const core::BusquedaArchivoConjunto busqueda = core::buscaArchivoDelConjunto(copia.string(), *texto);
    if (!busqueda.encontrado || !relativaA(fs::absolute(*busqueda.encontrado), carpeta)) return std::nullopt;
    return fs::absolute(*busqueda.encontrado).lexically_normal();
  };
  // The file names the groups that keep their paths name (a kept set whose file is away among them):
  // the saved project looks for each first by that name in its own sets' folder, where another set's
  // file of that name would be read as theirs.
  std::vector<std::string> tomados;
  for (const Value& grupo : grupos.list())
    if (const std::optional<std::string> texto = rutaDelGrupo(grupo); texto && !enLaSesion(grupo)) {
      const std::string nombre = core::winpath::split(*texto).second;
      if (!nombre.empty()) tomados.push_back(nombre);
    }
  PlanGuardado plan;
  // Whether the set of the group `grupo` may put its file `origen` at `a`: a place no other file of
  // this save takes nor another group's path names, and where no file is, or the file is the set's
  // own: the one it is written from, or the one the replaced project names for that set.
  const auto libre = [&](const fs::path& a, const fs::path& origen, const std::string& grupo) {
    if (std::any_of(plan.adjuntos.begin(), plan.adjuntos.end(),
                    [&](const ArchivoAdjunto& otro) { return otro.destino == a; }))
      return false;
    if (std::find(tomados.begin(), tomados.end(), a.filename().string()) != tomados.end()) return false;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(a, error)) || mismoArchivo(a, origen)) return true;
    return std::any_of(nombrados.begin(), nombrados.end(),
                       [&](const ArchivoNombrado& n) { return n.grupo == grupo && mismoArchivo(n.archivo, a); });
  };
  // Where a file of the session goes: one place per file (two groups may name one file), under its
  // own name where that is free, else with " (2)", " (3)" ...
  auto lugar = [&](const fs::path& origen, const std::string& grupo) -> fs::path {
    for (const ArchivoAdjunto& a : plan.adjuntos)
      if (a.origen == origen) return a.destino;
    const fs::path a = suya / core::winpath::nombreLibre(
                                  origen.filename().string(), "",
                                  [&](const std::string& nombre) { return !libre(suya / nombre, origen, grupo); });
    plan.adjuntos.push_back({origen, a});
    return a;
  };
  core::List lista;
  for (const Value& grupo : grupos.list()) {
    // The file the host reads for the group on the session's copy, when the session holds it.
    const std::optional<fs::path> propio = enLaSesion(grupo);
    if (!propio) {
      lista.push_back(grupo);
      continue;
    }
    const fs::path nueva = lugar(*propio, tarvo::nombreDelGrupo(grupo));
    const core::ObjectPtr suyo = grupo.object().clone();
    suyo->set(tarvo::atributosGrupo::kMejoras,
              textoComo(grupo.object().get(tarvo::atributosGrupo::kMejoras), nueva.string()));
    lista.emplace_back(suyo);
  }
  plan.grupos = Value::makeList(std::move(lista));
  return plan;
}

bool estaDentro(const fs::path& ruta, const fs::path& carpeta) {
  std::error_code error;
  const fs::path r = fs::weakly_canonical(ruta, error);
  if (error) return false;
  const fs::path c = fs::weakly_canonical(carpeta, error);
  if (error) return false;
  const fs::path relativa = r.lexically_relative(c);
  return !relativa.empty() && *relativa.begin() != "..";
}

tarvo::ArraysTarvo arraysDelArchivo(const fs::path& archivo) {
  auto* t = orm::make<model::Tarvo>();
  t->importarDeArchivo(archivo);
  using T = model::Tarvo;
  return {.version = t->miembro(T::version),
          .datosAdmin = t->miembro(T::datosAdmin),
          .datosGen = t->miembro(T::datosGen),
          .datosEnvolvente = t->miembro(T::datosEnvolvente),
          .datosInstalaciones = t->miembro(T::datosInstalaciones),
          .listadoConjuntosMMUsuario = t->miembro(T::listadoConjuntosMMUsuario),
          .datosAnalisis = t->miembro(T::datosAnalisis),
          .libreriaVidriosMarcos = t->miembro(T::libreriaVidriosMarcos),
          .listadoComposicionesCerramientos = t->miembro(T::listadoComposicionesCerramientos),
          .datosSombras = t->miembro(T::datosSombras),
          .nuevoListadoSombras = t->miembro(T::nuevoListadoSombras),
          .configuracionInforme = t->miembro(T::configuracionInforme),
          .diccInformacionExtra = t->miembro(T::diccInformacionExtra),
          .esEdificioExistente = t->miembro(T::esEdificioExistente)};
}

struct SesionComplemento::Datos {
  // Declared first, removed last: everything below may hold files in it. Removed with everything in
  // it when the session ends (or fails to start), or by a later run when this one is killed.
  core::temporal::Propio carpeta;
  fs::path copia;
  tarvo::standin::MainWindow* ventana = nullptr;
  std::unique_ptr<tarvo::standin::Host> host;
  std::unique_ptr<tarvo::HostInstalado> instalado;
  std::unique_ptr<catalog::BaseCatalogo> base;
  addon::EstadoComplemento estado;
  core::HuellaContenido original;
  // The project file's version line, as read.
  Value version;
};

SesionComplemento::SesionComplemento(const fs::path& archivo, const fs::path& scriptCatalogo)
    : datos_(std::make_unique<Datos>()) {
  Datos& d = *datos_;
  d.carpeta = core::temporal::Propio::carpeta(core::temporal::carpetaDelSistema(), "norvane-complemento-");
  d.copia = d.carpeta.ruta() / archivo.filename();
  // A project that cannot be read is told as the project reader tells it, a folder among them.
  // What was read is the copy: another program's save after it is a change, one before it is not.
  d.original = core::HuellaContenido::de(
      copiaDeTrabajo(archivo, d.copia, addon::traducible("No se puede leer el proyecto «%s»: %s")));
  tarvo::ArraysTarvo arrays = arraysDelArchivo(d.copia);
  d.version = arrays.version;
  // Each renovated building the host would find beside the project (in its sets' folder, by its
  // name, then under the folders its group names) goes to the same place beside the copy, where the
  // host looks for it there: a project moved with its sets' folder keeps its sets. A file the host
  // reads at its stored path elsewhere stays there.
  const fs::path original = fs::absolute(archivo).parent_path();
  for (const std::string& ruta : archivosEdificioCompleto(arrays.listadoConjuntosMMUsuario)) {
    const core::BusquedaArchivoConjunto busqueda = core::buscaArchivoDelConjunto(fs::absolute(archivo).string(), ruta);
    if (!busqueda.encontrado) continue;
    const std::optional<fs::path> relativa = relativaA(fs::absolute(*busqueda.encontrado), original);
    if (!relativa) continue;
    const fs::path aqui = d.carpeta.ruta() / *relativa;
    if (!fs::exists(aqui)) {
      fs::create_directories(aqui.parent_path());
      (void)copiaDeTrabajo(*busqueda.encontrado, aqui, addon::traducible("No se puede leer el archivo «%s»: %s"));
    }
  }
  auto ventana = std::make_unique<tarvo::standin::MainWindow>();
  d.ventana = ventana.get();
  d.host = std::make_unique<tarvo::standin::Host>(std::move(ventana));
  // The session's host speaks the language of the one the program set up, when there is one.
  tarvo::Host* programa = tarvo::setHost(nullptr);
  tarvo::setHost(programa);
  if (programa != nullptr) d.host->fijaIdioma(programa->idioma());
  d.instalado = std::make_unique<tarvo::HostInstalado>(*d.host);
  d.ventana->abrirProyecto(arrays, Value(d.copia.string()));
  d.base = std::make_unique<catalog::BaseCatalogo>(d.carpeta.ruta());
  tarvo::crearBaseDatosDesdeScript(d.base->ruta(), scriptCatalogo);
}

SesionComplemento::~SesionComplemento() = default;

addon::PreciosEnergiaArranque SesionComplemento::arrancar(std::string_view fabricante) {
  addon::EstadoComplemento& estado = datos_->estado;
  addon::EstadoInstalado instalado(estado);
  // The projects first: the catalogue's solution templates belong to the auxiliary project.
  addon::calculoObjEdificio(estado);
  catalog::LectorCatalogo lector(*datos_->base, tarvo::host().idioma());
  lector.getInformacionBD();
  return addon::inicializarCalculo(estado, fabricante);
}

addon::EstadoComplemento& SesionComplemento::estado() noexcept { return datos_->estado; }
const catalog::BaseCatalogo& SesionComplemento::base() const noexcept { return *datos_->base; }
tarvo::standin::MainWindow& SesionComplemento::ventana() noexcept { return *datos_->ventana; }
const fs::path& SesionComplemento::copia() const noexcept { return datos_->copia; }
const core::HuellaContenido& SesionComplemento::huellaOriginal() const noexcept { return datos_->original; }

namespace {

core::IoError noSeGuarda(const fs::path& ruta, const std::error_code& error) {
  return core::IoError(core::mensajeNoSeGuarda(ruta, core::mensajeMotivoSistema(error)));
}

// A renovated building's contents, read whole to be written again beside the saved project.
std::string contenido(const fs::path& ruta) {
  std::ifstream entrada(ruta, std::ios::binary);
  std::string datos((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  if (!entrada.is_open() || entrada.bad())
    throw core::IoError(
        core::Mensaje(addon::traducible("No se puede leer el archivo «%s»"), {core::escapeInvalidUtf8(ruta.string())}));
  return datos;
}

// The folders a save makes for its files; those still empty are removed again unless the save is
// done.
class CarpetasNuevas {
 public:
  CarpetasNuevas() = default;
  CarpetasNuevas(const CarpetasNuevas&) = delete;
  CarpetasNuevas& operator=(const CarpetasNuevas&) = delete;
  ~CarpetasNuevas() {
    if (hecho_) return;
    std::error_code error;
    for (auto c = hechas_.rbegin(); c != hechas_.rend(); ++c) fs::remove(*c, error);
  }
  // The folder of `archivo` and those above it that are missing.
  void paraArchivo(const fs::path& archivo) {
    std::vector<fs::path> faltan;
    std::error_code error;
    for (fs::path c = archivo.parent_path(); !c.empty() && !fs::exists(c, error); c = c.parent_path())
      faltan.push_back(c);
    for (auto c = faltan.rbegin(); c != faltan.rend(); ++c) {
      if (!fs::create_directory(*c, error) && error) throw noSeGuarda(archivo, error);
      hechas_.push_back(*c);
    }
  }
  void conserva() noexcept { hecho_ = true; }

 private:
  std::vector<fs::path> hechas_;
  bool hecho_ = false;
};
}  // namespace

EscrituraGuardado escrituraGuardado(model::Tarvo& t, const fs::path& origen, const fs::path& destino) {
  using model::Tarvo;
  const Value grupos = t.miembro(Tarvo::listadoConjuntosMMUsuario);
  const PlanGuardado plan = planGuardado(grupos, origen, destino);
  struct Devolver {
    Tarvo& t;
    const Value& grupos;
    ~Devolver() { t.set(Tarvo::listadoConjuntosMMUsuario, grupos); }
  } devolver{t, grupos};
  t.set(Tarvo::listadoConjuntosMMUsuario, plan.grupos);
  EscrituraGuardado e{.proyecto = t.cogerDatosTarvoEnFormatoPickle(), .adjuntos = {}};
  for (const ArchivoAdjunto& a : plan.adjuntos) e.adjuntos.emplace_back(a.destino, contenido(a.origen));
  return e;
}

void colocaGuardado(const fs::path& destino, const EscrituraGuardado& e,
                    const std::vector<std::pair<fs::path, std::string>>& despues) {
  core::EscrituraPreparada proyecto(destino, e.proyecto);
  CarpetasNuevas carpetas;
  std::vector<core::EscrituraPreparada> adjuntos;
  for (const auto& [a, datos] : e.adjuntos) {
    carpetas.paraArchivo(a);
    adjuntos.emplace_back(a, datos);
  }
  std::vector<core::EscrituraPreparada> junto;
  for (const auto& [a, datos] : despues) junto.emplace_back(a, datos);
  for (core::EscrituraPreparada& a : adjuntos) a.coloca();
  proyecto.coloca();
  carpetas.conserva();
  for (core::EscrituraPreparada& a : junto) a.coloca();
}

SesionComplemento::Escritura SesionComplemento::escritura(const fs::path& destino) {
  using model::Tarvo;
  // A record of its own for the writing only: nothing of the add-on's is read or left behind.
  auto* t = orm::make<Tarvo>();
  struct Quitar {
    Tarvo* t;
    ~Quitar() { t->delete_(); }
  } quitar{t};
  t->importarDeAplicacion();
  // The file keeps the general data as the host's panel holds them, texts: the record holds them
  // read into numbers, which the host's reader refuses.
  t->set(Tarvo::datosGen, datos_->ventana->panel(tarvo::PanelId::DatosGenerales).cogerDatos());
  // And its version line as read, the project's program in the file's own form (the host's bytes):
  // the record holds it decoded.
  t->set(Tarvo::version, datos_->version);
  return escrituraGuardado(*t, datos_->copia, fs::absolute(destino));
}

SesionComplemento::Guardado SesionComplemento::guardar(const fs::path& destino, const fs::path& soloLectura,
                                                       const std::optional<core::HuellaContenido>& esperada) {
  const fs::path archivo = fs::absolute(destino);
  // Another save into the same folder at once waits until this one's files are all in; taken
  // before the save looks at which files there are the replaced project's.
  const core::GuardadoExclusivo guardado(archivo);
  const Escritura e = escritura(archivo);
  if (!soloLectura.empty()) {
    std::vector<fs::path> escritos{archivo};
    for (const auto& [a, _] : e.adjuntos) escritos.push_back(a);
    for (const fs::path& ruta : escritos)
      if (estaDentro(ruta, soloLectura))
        throw core::UserDataError(core::Mensaje(
            addon::traducible("No se puede guardar en «%s».\nEs de los datos que trae el programa, que no se "
                              "cambian: guarde el proyecto en otro archivo."),
            {core::escapeInvalidUtf8(ruta.string())}));
  }
  if (esperada) {
    const core::CambioDeArchivo cambio = core::cambioDesde(archivo, *esperada);
    if (cambio.cambiado) return {.escrito = false, .huella = cambio.ahora};
  }
  colocaGuardado(archivo, e);
  return {.escrito = true, .huella = core::HuellaContenido::de(e.proyecto)};
}

ConjuntosRevisados revisaConjuntos(const fs::path& archivo, const fs::path& scriptCatalogo, std::string_view fabricante,
                                   const fs::path& destino) {
  ConjuntosRevisados r;
  if (archivosEdificioCompleto(arraysDelArchivo(archivo).listadoConjuntosMMUsuario).empty()) return r;
  SesionComplemento sesion(archivo, scriptCatalogo);
  (void)sesion.arrancar(fabricante);
  addon::EstadoComplemento& estado = sesion.estado();
  r.rehechos = estado.conjuntosRehechos;
  r.conservados = estado.conjuntosRechazados;
  if (destino.empty() || r.rehechos.empty()) return r;
  addon::EstadoInstalado instalado(estado);
  const std::vector<core::Mensaje> dejados = addon::devolverSiHayCambios(estado, fabricante);
  if (!dejados.empty()) throw core::UserDataError(addon::avisoDejadosFuera(dejados));
  (void)sesion.guardar(destino);
  return r;
}

}  // namespace programa
