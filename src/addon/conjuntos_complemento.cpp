// The add-on's measure sets: declaration, measures by kind, results and the start-up's and
// hand-back's calls.
#include "addon/conjuntos_complemento.hpp"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "addon/estado.hpp"
#include "addon/grupos_tarvo.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/proyecto_complemento.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/models.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/host.hpp"

namespace addon {
namespace {

using core::Value;
using model::MedidaMejora;
using C = ConjuntoComplemento;
namespace g = tarvo::atributosGrupo;

// The working project's building-model sets of that name, in its order.
std::vector<model::ConjuntoMedidaMejora*> conjuntosDelNombre(const model::Proyecto& proyecto, const Value& nombre) {
  std::vector<model::ConjuntoMedidaMejora*> r;
  if (!proyecto.holds(model::Proyecto::conjuntos)) return r;
  for (model::ConjuntoMedidaMejora* c : proyecto.related(model::Proyecto::conjuntos))
    if (c->value(model::ConjuntoMedidaMejora::nombre) == nombre) r.push_back(c);
  return r;
}

bool enElProyecto(const model::Proyecto& proyecto, const model::ConjuntoMedidaMejora& conjunto) {
  if (!proyecto.holds(model::Proyecto::conjuntos)) return false;
  const std::vector<model::ConjuntoMedidaMejora*> todos = proyecto.related(model::Proyecto::conjuntos);
  return std::find(todos.begin(), todos.end(), &conjunto) != todos.end();
}

model::Proyecto& proyectoDeTrabajo(const C& conjunto, std::string_view operacion) {
  model::Proyecto* p = estado().proyecto;
  if (!p)
    throw core::InternalError("ConjuntoMedidaMejora::" + std::string(operacion) + " (" + conjunto.repr() +
                              "): el estado no tiene proyecto de trabajo");
  return *p;
}

core::HostObject& grupoDe(const C& conjunto, std::string_view operacion) {
  const Value grupo = conjunto.value(C::conjuntoTarvo);
  if (!grupo.isObject())
    throw core::InternalError("ConjuntoMedidaMejora::" + std::string(operacion) + " (" + conjunto.repr() +
                              "): the set has no host measure group");
  return grupo.object();
}

// The one whole-building measure of a whole-building set handed back, which carries the add-on
// set's costs to the host's cost table: the host's own row while the set is priced by it
// (filaDelHost), else the row of its measures (costesDeSusMedidas), so that the host's figures for
// the one row are those the add-on showed. A value the row does not give stays none. The measure is
// named after the set's file, as the host names it.
void ponerMedidaEdificioCompleto(model::ConjuntoMedidaMejora& destino, const C& conjunto) {
  std::vector<MedidaMejora*> propias = model::conjuntos::medidasDeClase(destino, model::ClaseMedida::EdificioCompleto);
  MedidaMejora* medida = propias.empty() ? nullptr : propias.front();
  for (std::size_t i = 1; i < propias.size(); ++i) propias[i]->delete_();
  if (!medida) {
    medida = orm::make<model::MedidaMejoraEdificioCompleto>();
    medida->set(MedidaMejora::conjunto, &destino);
  }
  const CostesFila fila = conjunto.filaDelHost().value_or(conjunto.costesDeSusMedidas());
  const auto valor = [](const std::optional<double>& v) { return v ? Value(*v) : Value(); };
  medida->set(MedidaMejora::nombre, Value(core::toText(conjunto.value(C::nombre)) + ".tarvo"));
  medida->set(MedidaMejora::vidaUtil, valor(fila.vidaUtil));
  medida->set(MedidaMejora::inversion, valor(fila.inversion));
  medida->set(MedidaMejora::costeMantenimiento, valor(fila.costeMantenimiento));
  const Value ruta = destino.value(model::ConjuntoMedidaMejora::ruta);
  if (ruta.isText() || ruta.isBytes()) medida->set(MedidaMejora::datosOriginalTarvo, ruta);
}

// Hands the set over as a building-model set of the class T (exactly), deleting the sets of the
// same name of the other class; the one kept takes the set's name and host group. The model set the
// set was last handed back through is kept when it is of that class, whatever name it bears now: a
// renamed set is the same set, and a model set left by a deleted set of the new name is not its.
template <class T>
void entregarComo(C& conjunto, std::string_view operacion) {
  const orm::ClassInfo& clase = orm::info<T>();
  model::Proyecto& proyecto = proyectoDeTrabajo(conjunto, operacion);
  const Value nombre = conjunto.value(C::nombre);
  model::ConjuntoMedidaMejora* destino = conjunto.conjuntoInterfaz();
  if (destino && (&destino->cls() != &clase || !enElProyecto(proyecto, *destino))) destino = nullptr;
  for (model::ConjuntoMedidaMejora* c : conjuntosDelNombre(proyecto, nombre)) {
    if (&c->cls() == &clase && !destino)
      destino = c;
    else if (&c->cls() != &clase)
      c->delete_();
  }
  if (!destino) {
    destino = orm::make<T>();
    destino->set(model::ConjuntoMedidaMejora::proyecto, &proyecto);
  }
  destino->set(model::ConjuntoMedidaMejora::nombre, nombre);
  const Value grupo = conjunto.value(C::conjuntoTarvo);
  constexpr bool edificioCompleto = std::is_same_v<T, model::ConjuntoMedidaMejoraEdificioCompleto>;
  const std::string suya = conjunto.getOr(C::rutaEdificioRehabilitado, "");
  const bool conArchivo = !suya.empty();
  // The ordinary group a new set was first rated with is not the host's group of a whole-building
  // set: once step 0 has written the set's renovated building, the model set goes without it and
  // makes a whole-building group on that file, which it rates.
  destino->set(model::ConjuntoMedidaMejora::conjuntoTarvo,
               edificioCompleto && conArchivo && grupo.isObject() && !esGrupoEdificioCompleto(grupo) ? Value() : grupo);
  // A whole-building set writes its file's path into its group when it is handed to the host: the
  // renovated building step 0 wrote for the set, else the file the group names, unless the model set
  // knows one of its own.
  if (edificioCompleto && conArchivo) {
    destino->set(model::ConjuntoMedidaMejora::ruta, Value(suya));
  } else if (edificioCompleto && grupo.isObject() && grupo.object().has(g::kMejoras)) {
    const Value propia = destino->value(model::ConjuntoMedidaMejora::ruta);
    const Value ruta = grupo.object().get(g::kMejoras);
    const bool sinPropia = !(propia.isText() || propia.isBytes()) || core::hostText(propia).empty();
    if (sinPropia && (ruta.isText() || ruta.isBytes()))
      destino->set(model::ConjuntoMedidaMejora::ruta, Value(core::hostText(ruta)));
  }
  if (edificioCompleto) ponerMedidaEdificioCompleto(*destino, conjunto);
  // The group's own texts are the host's (the user's description of the set), which the add-on
  // never edits: they go back as the group holds them.
  if (grupo.isObject())
    for (const auto* campo :
         {&model::ConjuntoMedidaMejora::caracteristicas, &model::ConjuntoMedidaMejora::otrosDatos}) {
      const core::HostObject& objeto = grupo.object();
      const Value texto = objeto.has(campo->name()) ? objeto.get(campo->name()) : Value();
      if (texto.isText() || texto.isBytes()) destino->set(*campo, Value(core::hostText(texto)));
    }
  conjunto.set(C::conjuntoInterfazTarvo, Value(destino));
}

}  // namespace

void ConjuntoMedidaMejora::schema(orm::ClassBuilder& b) {
  b.bases<model::ConjuntoMedidaMejora>().registry();
  b.field(C::esPremium, orm::BooleanField{.val = false, .verbose_name = "Conjunto premium"});
  b.attribute(C::conjuntoInterfazTarvo);
  b.attribute(C::resultado);
  b.attribute(C::rutaEdificioRehabilitado);
  b.attribute(C::registrosEdificioRehabilitado);
  b.attribute(C::calificacionSinTerminar);
}

void declareConjuntosComplemento() {
  static const bool declared = [] {
    declareMedidasFabricante();
    orm::module(kModuloMedidas).declare<ConjuntoMedidaMejora>();
    orm::verifyDeclarations();
    return true;
  }();
  (void)declared;
}

ConjuntoComplemento& nuevoConjunto(const std::string& nombre, const Value& conjuntoTarvo) {
  declareConjuntosComplemento();
  ConjuntoComplemento& c = *orm::make<ConjuntoMedidaMejora>();
  c.set(C::nombre, Value(nombre));
  c.set(C::conjuntoTarvo, conjuntoTarvo);
  c.set(C::esPremium, Value(false));
  return c;
}

// Every record of the add-on's set class is built as the family's C++ class, and no other class
// builds one.
ConjuntoComplemento* comoConjuntoComplemento(model::ConjuntoMedidaMejora* conjunto) noexcept {
  return orm::as<ConjuntoComplemento>(conjunto);
}

const ConjuntoComplemento* comoConjuntoComplemento(const model::ConjuntoMedidaMejora* conjunto) noexcept {
  return orm::as<ConjuntoComplemento>(conjunto);
}

model::ConjuntoMedidaMejora* ConjuntoComplemento::conjuntoInterfaz() const {
  return value(conjuntoInterfazTarvo).recordAs<model::ConjuntoMedidaMejora>();
}

std::vector<MedidaMejora*> ConjuntoComplemento::medidasConjuntoAislamiento() const {
  return listado_medidasMejora_aislamiento();
}
std::vector<MedidaMejora*> ConjuntoComplemento::medidasConjuntoHuecos() const { return listado_medidasMejora_Hueco(); }
std::vector<MedidaMejora*> ConjuntoComplemento::medidasConjuntoInstalaciones() const {
  return model::conjuntos::medidasDeClase(*this, model::ClaseMedida::Instalaciones);
}
std::vector<MedidaMejora*> ConjuntoComplemento::medidasConjuntoPT() const { return listado_medidasMejora_PT(); }

void ConjuntoComplemento::setMedidasConjuntoInstalaciones(MedidaMejora& medida) {
  if (medida.claseMedida() != model::ClaseMedida::Instalaciones)
    throw core::InternalError("ConjuntoMedidaMejora::setMedidasConjuntoInstalaciones: " + medida.repr() +
                              " is no installation measure");
  for (MedidaMejora* m : medidasConjuntoInstalaciones())
    if (m != &medida) m->delete_();
  if (medida.parent(MedidaMejora::conjunto) != this) medida.set(MedidaMejora::conjunto, this);
}

bool ConjuntoComplemento::tieneProductos() const {
  if (!holds(medidas)) return false;
  const auto& ms = related(medidas);
  return std::any_of(ms.begin(), ms.end(), [](const MedidaMejora* m) { return esMedidaFabricante(m); });
}

CostesFila ConjuntoComplemento::costesDeSusMedidas() const {
  CostesFila r;
  if (!holds(C::medidas)) return r;
  // The investment is the set's own sum (none where a measure holds none).
  r.inversion = inversion();
  for (const MedidaMejora* m : related(C::medidas)) {
    if (const std::optional<double> v = m->get(MedidaMejora::vidaUtil)) r.vidaUtil = std::max(r.vidaUtil.value_or(*v), *v);
    if (const std::optional<double> v = m->get(MedidaMejora::costeMantenimiento))
      r.costeMantenimiento = r.costeMantenimiento.value_or(0.0) + *v;
  }
  return r;
}

Value ConjuntoComplemento::huellaDeLasMedidas() const {
  Value registros;
  try {
    registros = core::deepCopy(filaGrupoTarvo().mejoras);
  } catch (const core::Error&) {
    // Measures the set cannot write: their names and costs alone tell them.
  }
  Value r = Value::makeList({registros});
  for (const MedidaMejora* m : medidasEnOrden())
    r.list().push_back(Value::makeList({m->value(MedidaMejora::nombre), m->value(MedidaMejora::vidaUtil),
                                        m->value(MedidaMejora::inversion), m->value(MedidaMejora::costeMantenimiento)}));
  return r;
}

namespace {

// The host's table holds each cost as the host writes numbers (12 significant digits): a row written
// from the measures reads back as theirs though its last binary digits differ.
bool mismoCoste(const std::optional<double>& a, const std::optional<double>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return core::num::textoHost(*a) == core::num::textoHost(*b);
}

}  // namespace

void ConjuntoComplemento::tomarFilaDelHost(const CostesFila& fila) {
  filaDelHost_.reset();
  const CostesFila propia = costesDeSusMedidas();
  if (mismoCoste(fila.vidaUtil, propia.vidaUtil) && mismoCoste(fila.inversion, propia.inversion) &&
      mismoCoste(fila.costeMantenimiento, propia.costeMantenimiento))
    return;
  filaDelHost_ = FilaDelHost{fila, huellaDeLasMedidas()};
}

void ConjuntoComplemento::devuelto() {
  noCoincidia_.reset();
  if (premium()) return;
  tomarFilaDelHost(filaDelHost().value_or(costesDeSusMedidas()));
  if (tieneProductos() && esGrupoEdificioCompleto(value(conjuntoTarvo))) edificioRehabilitadoLeido();
  for (MedidaMejora* m : medidasEnOrden())
    if (MedidaFabricante* f = comoMedidaFabricante(m)) f->anotarComoLeida();
}

std::optional<CostesFila> ConjuntoComplemento::filaDelHost() const {
  if (!filaDelHost_ || huellaDeLasMedidas() != filaDelHost_->medidas) return std::nullopt;
  return filaDelHost_->fila;
}

ResultadosConjunto ConjuntoComplemento::resultadosConjunto() const {
  const std::string de = model::conjuntos::delConjunto(*this);
  const Value resultados = premium() ? value(resultado) : this->resultados();
  if (resultados.isNull())
    throw core::UserDataError("No se ha calculado la calificación " + de + ": no tiene resultados");
  const tarvo::CifrasCalificacion r = tarvo::leeCifras(resultados, de);
  return {r.requerida(tarvo::Cifra::emisiones), r.requerida(tarvo::Cifra::ddaBrutaCal),
          r.requerida(tarvo::Cifra::ddaBrutaRef)};
}

void ConjuntoComplemento::importarDeTarvo(const Value& datosEconomicosMMTarvo) {
  const Value grupo = value(conjuntoTarvo);
  (void)grupoDe(*this, "importarDeTarvo");
  if (premium()) return;
  model::ConjuntoMedidaMejora::importarDeTarvo(grupo, datosEconomicosMMTarvo);
}

void ConjuntoComplemento::exportarATarvo(const Value& calificacionEdificioObjeto) {
  core::HostObject& o = grupoDe(*this, "exportarATarvo");
  calificando([&] {
    o.set(g::kDatosEdificioOriginal, calificacionEdificioObjeto);
    tarvo::host().calificacionGrupoMedidasMejora(o);
    const Value nuevo = o.has(g::kDatosNuevoEdificio) ? o.get(g::kDatosNuevoEdificio) : Value();
    const Value resultados =
        nuevo.isObject() && nuevo.object().has(g::kDatosResultados) ? nuevo.object().get(g::kDatosResultados) : Value();
    if (resultados.isNull())
      throw core::FileError("Tarvo no ha dejado resultados al calcular " + model::conjuntos::delConjunto(*this));
    set(resultado, resultados);
  });
}

void ConjuntoComplemento::crearConjuntoInterfazTarvo() {
  model::Proyecto& proyecto = proyectoDeTrabajo(*this, "crearConjuntoInterfazTarvo");
  if (!conjuntosDelNombre(proyecto, value(nombre)).empty()) return;
  auto* c = orm::make<model::ConjuntoMedidaMejora>();
  c->set(model::ConjuntoMedidaMejora::proyecto, &proyecto);
  c->set(model::ConjuntoMedidaMejora::nombre, value(nombre));
  c->set(model::ConjuntoMedidaMejora::conjuntoTarvo, value(conjuntoTarvo));
}

void ConjuntoComplemento::exportarAInterfazTarvo() {
  model::ConjuntoMedidaMejora* destino = conjuntoInterfaz();
  if (!destino) return;
  destino->set(model::ConjuntoMedidaMejora::nombre, value(nombre));
  destino->set(model::ConjuntoMedidaMejora::conjuntoTarvo, value(conjuntoTarvo));
}

void ConjuntoComplemento::importarDeConjuntoMedidaEdificioCompleto(const Value& grupo) {
  if (!grupo.isObject())
    throw core::FileError("El conjunto de medidas de edificio completo «" + core::toText(value(nombre)) +
                          "» de Tarvo no es un objeto de Tarvo");
  model::Proyecto* padre = parent(proyecto);
  if (!padre)
    throw core::InternalError("ConjuntoComplemento::importarDeConjuntoMedidaEdificioCompleto: the set has no project");
  model::Proyecto& mejorado = nuevoProyecto();
  try {
    mejorado.set(model::Proyecto::proyectoPadre, padre);
    mejorado.importarDeConjuntoMedidaEdificioCompleto(grupo);
  } catch (...) {
    mejorado.delete_();
    throw;
  }
  if (model::Proyecto* antes = parent(proyectoMejorado)) antes->delete_();
  set(conjuntoTarvo, grupo);
  set(proyectoMejorado, &mejorado);
}

void ConjuntoComplemento::convertirACerramientosConocidos() {
  if (model::Proyecto* mejorado = parent(proyectoMejorado)) mejorado->convertirACerramientosConocidos();
}

namespace {

// The project whose elements the set's measures name: its improved building's, else its own.
const model::Proyecto* proyectoDeElementos(const ConjuntoComplemento& c) {
  if (const model::Proyecto* mejorado = c.parent(ConjuntoComplemento::proyectoMejorado)) return mejorado;
  return c.parent(ConjuntoComplemento::proyecto);
}

}  // namespace

std::vector<model::Cerramiento*> ConjuntoComplemento::cerramientos() const {
  const model::Proyecto* p = proyectoDeElementos(*this);
  if (!p || !p->holds(model::Proyecto::cerramientos)) return {};
  return p->related(model::Proyecto::cerramientos);
}

std::vector<model::Hueco*> ConjuntoComplemento::huecos() const {
  const model::Proyecto* p = proyectoDeElementos(*this);
  if (!p || !p->holds(model::Proyecto::huecos)) return {};
  return p->related(model::Proyecto::huecos);
}

void ConjuntoComplemento::guardarResultadosConjunto() {
  // A whole-building group is the host's renovated building as its own file: the set's measures are
  // never written into it (they would replace the file's path and the group's name).
  if (premium() || esGrupoEdificioCompleto(value(conjuntoTarvo))) return;
  (void)exportarAAplicacionTarvo();
}

void ConjuntoComplemento::exportarAInterfazTarvoConjuntosMedidaMejora() {
  entregarComo<model::ConjuntoMedidaMejora>(*this, "exportarAInterfazTarvoConjuntosMedidaMejora");
}

void ConjuntoComplemento::exportarAInterfazTarvoConjuntosEdificioCompleto() {
  entregarComo<model::ConjuntoMedidaMejoraEdificioCompleto>(*this, "exportarAInterfazTarvoConjuntosEdificioCompleto");
}

namespace {

void ponCostes(MedidaMejora& m, double vidaUtil, double costeMedida, double costeMantenimiento) {
  m.set(MedidaMejora::vidaUtil, vidaUtil);
  m.set(MedidaMejora::inversion, costeMedida);
  m.set(MedidaMejora::costeMantenimiento, costeMantenimiento);
}

}  // namespace

MedidaMejora& nuevaMedidaMejoraInstalaciones(ConjuntoComplemento& conjunto, const std::string& nombre,
                                             const Value& datosTarvo, double vidaUtil, double costeMedida,
                                             double costeMantenimiento) {
  auto& m = *orm::make<model::MedidaMejoraInstalaciones>();
  m.set(MedidaMejora::nombre, Value(nombre));
  m.set(MedidaMejora::datosOriginalTarvo, datosTarvo);
  ponCostes(m, vidaUtil, costeMedida, costeMantenimiento);
  m.set(MedidaMejora::conjunto, &conjunto);
  // Its installation records, as the host's group gives them to an ordinary set: the set is rated,
  // and handed back, with the systems they are; a measure without them writes every system away.
  // Arrays that cannot be read leave the set as it was.
  try {
    m.importarDeTarvoInstalaciones();
  } catch (...) {
    m.delete_();
    throw;
  }
  conjunto.setMedidasConjuntoInstalaciones(m);
  return m;
}

MedidaMejora& nuevaMedidaMejoraPT(ConjuntoComplemento& conjunto, const std::string& nombre, const Value& datosTarvo,
                                  double vidaUtil, double costeMedida, double costeMantenimiento) {
  MedidaMejora& m = *orm::make<model::MedidaMejoraPT>();
  m.set(MedidaMejora::nombre, Value(nombre));
  m.set(MedidaMejora::datosOriginalTarvo, datosTarvo);
  ponCostes(m, vidaUtil, costeMedida, costeMantenimiento);
  m.set(MedidaMejora::conjunto, &conjunto);
  // No cost table: the costs given stay; the kind of bridge comes from the row. A row that cannot
  // be read leaves no half-read measure in the set.
  try {
    m.importarDeTarvo(Value::makeList());
  } catch (...) {
    m.delete_();
    throw;
  }
  return m;
}

}  // namespace addon
