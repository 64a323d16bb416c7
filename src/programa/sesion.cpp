// The add-on run on a temporary copy of a project in the stand-in host.
#include "programa/sesion.hpp"

#include <system_error>
#include <utility>

#include "catalog/bbdd.hpp"
#include "catalog/lector.hpp"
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

std::vector<std::string> archivosEdificioCompleto(const Value& grupos) {
  namespace g = tarvo::atributosGrupo;
  std::vector<std::string> r;
  if (!grupos.isList()) return r;
  for (const Value& grupo : grupos.list()) {
    if (!grupo.isObject() || !grupo.object().has(g::kMejoras)) continue;
    const Value ruta = grupo.object().get(g::kMejoras);
    if (!ruta.isText() && !ruta.isBytes()) continue;
    // The host keeps a Windows path; its file name is what is looked for beside the project.
    const std::string nombre = core::winpath::split(core::hostText(ruta)).second;
    if (!nombre.empty()) r.push_back(nombre);
  }
  return r;
}

namespace {

// The arrays of a host project file, as the host holds them once it has opened it.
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

// The temporary folder, removed with everything in it when the session ends (or fails to start).
struct Carpeta {
  fs::path ruta;
  ~Carpeta() {
    std::error_code ec;
    if (!ruta.empty()) fs::remove_all(ruta, ec);
  }
};

}  // namespace

struct SesionComplemento::Datos {
  // Declared first, removed last: everything below may hold files in it.
  Carpeta carpeta;
  fs::path copia;
  tarvo::standin::MainWindow* ventana = nullptr;
  std::unique_ptr<tarvo::standin::Host> host;
  std::unique_ptr<tarvo::HostInstalado> instalado;
  std::unique_ptr<catalog::BaseCatalogo> base;
  addon::EstadoComplemento estado;
};

SesionComplemento::SesionComplemento(const fs::path& archivo, const fs::path& scriptCatalogo)
    : datos_(std::make_unique<Datos>()) {
  Datos& d = *datos_;
  d.carpeta.ruta = core::temporal::creaCarpeta(fs::temp_directory_path(), "norvane-complemento-");
  d.copia = d.carpeta.ruta / archivo.filename();
  fs::copy_file(archivo, d.copia);
  tarvo::ArraysTarvo arrays = arraysDelArchivo(d.copia);
  for (const std::string& nombre : archivosEdificioCompleto(arrays.listadoConjuntosMMUsuario)) {
    const fs::path junto = archivo.parent_path() / nombre;
    if (fs::exists(junto) && !fs::exists(d.carpeta.ruta / nombre)) fs::copy_file(junto, d.carpeta.ruta / nombre);
  }
  auto ventana = std::make_unique<tarvo::standin::MainWindow>();
  d.ventana = ventana.get();
  d.host = std::make_unique<tarvo::standin::Host>(std::move(ventana));
  d.instalado = std::make_unique<tarvo::HostInstalado>(*d.host);
  d.ventana->abrirProyecto(arrays, Value(d.copia.string()));
  d.base = std::make_unique<catalog::BaseCatalogo>(d.carpeta.ruta);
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

void SesionComplemento::guardar() {
  // A record of its own for the writing only: nothing of the add-on's is read or left behind.
  auto* t = orm::make<model::Tarvo>();
  struct Quitar {
    model::Tarvo* t;
    ~Quitar() { t->delete_(); }
  } quitar{t};
  t->importarDeAplicacion();
  // The file keeps the general data as the host's panel holds them, texts: the record holds them
  // read into numbers, which the host's reader refuses.
  t->set(model::Tarvo::datosGen, datos_->ventana->panel(tarvo::PanelId::DatosGenerales).cogerDatos());
  t->saveTarvo(datos_->copia);
}

}  // namespace programa
