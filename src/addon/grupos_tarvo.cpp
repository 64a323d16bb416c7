// The start-up's reading of the host's measure groups and of the stored record.
#include "addon/grupos_tarvo.hpp"

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/winpath.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace addon {
namespace {

using core::Value;
namespace g = tarvo::atributosGrupo;

// The attribute of a host rating object telling whether its building is a valid case.
constexpr std::string_view kCasoValido = "casoValido";
// And, when it is not, the host's own reason.
constexpr std::string_view kMensajeError = "mensajeError";

const Value* atributo(const core::HostObject& o, std::string_view nombre) {
  return o.has(nombre) ? &o.get(nombre) : nullptr;
}

// The class's own name: the host names its classes with their module's path before it
// ("MedidasDeMejora.objetoGrupoMejoras.grupoMedidasMejora").
std::string_view nombreClase(const core::HostObject& o) {
  const std::string_view n = o.className();
  const auto punto = n.rfind('.');
  return punto == std::string_view::npos ? n : n.substr(punto + 1);
}

// Where the project looks first for the file its group names at `ruta`: its own sets' folder. The
// path the group names is where the file lay when the project was saved; a project copied elsewhere
// does not read it there, so naming it would send the user to a file that is there.
std::string dondeSeBusca(std::string_view archivoProyecto, const std::string& ruta) {
  if (core::winpath::split(ruta).second.empty()) return ruta;
  const auto [carpeta, proyecto] = core::winpath::split(archivoProyecto);
  const std::vector<std::string> buscadas = core::winpath::candidatasDelProyecto(carpeta, proyecto, ruta);
  return buscadas.empty() ? ruta : buscadas.front();
}

}  // namespace

std::optional<std::string> cargarInformacionSerializada(EstadoComplemento& e, std::string_view fabricante) {
  if (!e.proyectoAuxiliar) throw core::InternalError("addon::cargarInformacionSerializada: el estado no tiene proyecto auxiliar");
  const std::optional<std::string> texto = textoInformacionSerializada(*e.proyectoAuxiliar, fabricante);
  if (!texto) return std::nullopt;
  try {
    e.listadoConjuntosDiccInformacionExtra = leerInformacionSerializada(*texto);
  } catch (const core::FileError& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

bool esGrupoEdificioCompleto(const Value& grupo) noexcept {
  return grupo.isObject() && nombreClase(grupo.object()) == kClaseMejoraEdificioCompleto;
}

bool sinCalificar(const Value& grupo) noexcept {
  if (!esGrupoEdificioCompleto(grupo)) return false;
  const Value* nuevo = atributo(grupo.object(), g::kDatosNuevoEdificio);
  return !nuevo || !nuevo->isObject();
}

bool casoNoValido(const Value& grupo) noexcept {
  if (!grupo.isObject()) return false;
  const Value* nuevo = atributo(grupo.object(), g::kDatosNuevoEdificio);
  const Value* caso = nuevo && nuevo->isObject() ? atributo(nuevo->object(), kCasoValido) : nullptr;
  // Only a false value makes it so; one without value does not.
  return caso && caso->isNumber() && !caso->truthy();
}

const core::Mensaje* porQueTarvoNoLoCalifica(const std::vector<GrupoQueTarvoNoCalifica>& noCalificados,
                                             const Value& grupo) noexcept {
  if (!grupo.isObject()) return nullptr;
  for (const GrupoQueTarvoNoCalifica& g : noCalificados)
    if (g.grupo.isObject() && &g.grupo.object() == &grupo.object()) return &g.motivo;
  return nullptr;
}

std::vector<core::Mensaje> avisosConjuntosSinCalificar(const Value& grupos, std::string_view archivoProyecto,
                                                       const std::vector<GrupoQueTarvoNoCalifica>& noCalificados) {
  std::vector<core::Mensaje> r;
  if (!grupos.isList() && !grupos.isTuple()) return r;
  for (const Value& grupo : grupos.items()) {
    if (!sinCalificar(grupo) || porQueTarvoNoLoCalifica(noCalificados, grupo)) continue;
    const Value* nombre = atributo(grupo.object(), g::kNombre);
    const Value* ruta = atributo(grupo.object(), g::kMejoras);
    const std::string archivo = ruta && (ruta->isText() || ruta->isBytes()) ? core::hostText(*ruta) : std::string();
    const std::string nombreGrupo =
        nombre && (nombre->isText() || nombre->isBytes()) ? core::hostText(*nombre) : std::string();
    r.emplace_back(
        core::traducible("No se encuentra el archivo «%s» del conjunto de medidas de mejora «%s». El conjunto "
                         "se conserva en el proyecto tal como está, pero no se puede calificar ni cambiar hasta "
                         "que su archivo vuelva a la carpeta de los conjuntos, junto al proyecto."),
        std::vector<core::Mensaje::Relleno>{dondeSeBusca(archivoProyecto, archivo),
                                            tarvo::nombreConjuntoEdificioCompleto(nombreGrupo)});
  }
  return r;
}

ConjuntoArranque clasificarGrupo(const Value& grupo, const InformacionSerializada& info, std::size_t posicion) {
  ConjuntoArranque r;
  // Not the host's group at all: it has no name to tell it by, only its place in the host's list.
  if (!grupo.isObject()) {
    r.aviso = core::Mensaje(core::traducible("El conjunto en la posición %s de la lista de Tarvo no se reconstruye: no "
                                             "es un conjunto de medidas de mejora de Tarvo"),
                            {std::to_string(posicion + 1)});
    r.diagnostico = r.aviso->texto();
    return r;
  }
  const core::HostObject& o = grupo.object();
  const Value* nombre = atributo(o, g::kNombre);
  const std::string nombreGrupo = nombre ? core::hostText(*nombre) : std::string();
  const std::string_view clase = nombreClase(o);
  const auto noSeReconstruye = [&r](const char* porque) {
    r.aviso = core::Mensaje(core::traducible("El conjunto «%s» no se reconstruye: %s"), {r.nombre, core::Mensaje(porque)});
  };
  if (casoNoValido(grupo)) {
    r.nombre = clase == kClaseMejoraEdificioCompleto ? tarvo::nombreConjuntoEdificioCompleto(nombreGrupo) : nombreGrupo;
    // The host's reason, as the set's page gives it, where its rating left one.
    const Value* nuevo = atributo(o, g::kDatosNuevoEdificio);
    const Value* mensaje = atributo(nuevo->object(), kMensajeError);
    std::string motivo = mensaje && (mensaje->isText() || mensaje->isBytes()) ? core::hostText(*mensaje) : "";
    // Its last full stop is the notice's.
    while (!motivo.empty() && (motivo.back() == '.' || motivo.back() == '\n' || motivo.back() == ' ')) motivo.pop_back();
    if (motivo.empty())
      noSeReconstruye(core::traducible("Tarvo no puede calificar el edificio del conjunto, que no es un caso válido"));
    else
      r.aviso = core::Mensaje(core::traducible("El conjunto «%s» no se reconstruye: Tarvo no puede calificar el edificio "
                                               "del conjunto: %s"),
                              {r.nombre, motivo});
    r.diagnostico = r.aviso->texto();
    return r;
  }
  if (clase == kClaseGrupoMedidasMejora) {
    r.nombre = nombreGrupo;
    r.entrada = info.find(r.nombre);
    r.tipo = r.entrada && r.entrada->esPremium ? TipoConjuntoArranque::Premium : TipoConjuntoArranque::Normal;
    return r;
  }
  if (clase != kClaseMejoraEdificioCompleto) {
    r.diagnostico = "El conjunto «" + nombreGrupo + "» de Tarvo es de una clase que el complemento no conoce: «" +
                    o.className() + "»";
    r.nombre = nombreGrupo;
    noSeReconstruye(core::traducible("es de una clase de conjunto que el complemento no conoce"));
    return r;
  }
  r.nombre = tarvo::nombreConjuntoEdificioCompleto(nombreGrupo);
  r.entrada = info.find(r.nombre);
  if (!r.entrada) {
    r.diagnostico = "El conjunto «" + r.nombre + "» no está en el registro guardado del complemento: no se reconstruye";
    if (!sinCalificar(grupo)) noSeReconstruye(core::traducible("no está en el registro guardado del complemento"));
    return r;
  }
  if (sinCalificar(grupo)) {
    r.diagnostico = "El conjunto «" + r.nombre + "» no se puede calificar: no se encuentra su archivo; no se reconstruye";
    r.entrada = nullptr;
    return r;
  }
  const Value* nuevo = atributo(o, g::kDatosNuevoEdificio);
  const Value* resultados = nuevo && nuevo->isObject() ? atributo(nuevo->object(), g::kDatosResultados) : nullptr;
  // A rated building without its results, or with results that are no figures, cannot be compared
  // with the stored ones: the set is kept as it stands, as one whose results moved.
  if (!resultados || !resultados->isObject()) {
    noSeReconstruye(core::traducible("Tarvo no da los resultados de la calificación de su edificio rehabilitado"));
    r.diagnostico = r.aviso->texto();
    r.entrada = nullptr;
    return r;
  }
  tarvo::CifrasCalificacion res;
  try {
    res = tarvo::leeCifras(resultados->object(), "del conjunto de medidas de mejora «" + nombreGrupo + "» de Tarvo");
  } catch (const core::FileError& error) {
    r.aviso = core::Mensaje(core::traducible("El conjunto «%s» no se reconstruye: %s"), {r.nombre, error.mensaje()});
    r.diagnostico = r.aviso->texto();
    r.entrada = nullptr;
    return r;
  }
  const ConjuntoGuardado& guardado = *r.entrada;
  // Exact equality: results that moved since the set was stored mean its measures no longer
  // describe the host's improved building.
  using tarvo::Cifra;
  if (res[Cifra::emisiones] != guardado.emisiones || res[Cifra::ddaBrutaCal] != guardado.ddaBrutaCal ||
      res[Cifra::ddaBrutaRef] != guardado.ddaBrutaRef) {
    r.diagnostico = "no coincide: los resultados del conjunto «" + r.nombre +
                    "» en Tarvo no son los guardados por el complemento; no se reconstruye";
    noSeReconstruye(core::traducible("sus resultados en Tarvo no son los guardados por el complemento"));
    r.entrada = nullptr;
    return r;
  }
  r.tipo = TipoConjuntoArranque::EdificioCompleto;
  return r;
}

}  // namespace addon
