// Schema of the linear thermal bridge.
#include "model/puentes_termicos.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/cerramiento.hpp"
#include "model/contexto_importacion.hpp"
#include "model/documentos_intercambio.hpp"
#include "model/filas_tarvo.hpp"
#include "model/funciones.hpp"
#include "model/proyecto.hpp"

namespace model {

void PuenteTermico::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(PuenteTermicoCampos::proyecto,
            orm::ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::puentesTermicos, .required = true})
      .link(
          PuenteTermicoCampos::cerramiento,
          orm::ForeignKey{.model = "Cerramiento", .related_name = CerramientoCampos::puentesTermicos, .required = true})
      .field(PuenteTermicoCampos::nombre, orm::CharField{.verbose_name = "Nombre", .required = true})
      .field(PuenteTermicoCampos::tipo,
             orm::ChoiceField{
                 .choices = Value::makeList({"Pilar integrado en fachada", "Pilar en Esquina", "Contorno de hueco",
                                             "Caja de Persiana", "Encuentro de fachada con forjado",
                                             "Encuentro de fachada con voladizo", "Encuentro de fachada con cubierta",
                                             "Encuentro de fachada con suelo en contacto con el aire",
                                             "Encuentro de fachada con solera", "Jamba", "Dintel", "Alfeizar",
                                             "Esquina hacia el exterior", "Esquina hacia el interior"}),
                 .required = true})
      // W/(m·K): the heat lost per metre of bridge and kelvin of difference.
      .field(PuenteTermicoCampos::transmitanciaTermicaLineal,
             orm::FloatField{.verbose_name = "Transmitancia térmica lineal", .required = true})
      .field(PuenteTermicoCampos::longitud, orm::FloatField{.verbose_name = "Longitud", .min = 0.0, .required = true});
  b.attribute(DatosTarvoCampos::datosOriginalTarvo);
}

namespace puentes {
namespace {

using T = PuenteTermicoCampos;

constexpr std::string_view kFila = "puente térmico";
constexpr std::size_t kPosicionesLeidas = 8;
constexpr std::size_t kPosicionElemento = 7;
// What the host's rows say of a bridge the user gave: its kind of row and the origin of its values.
constexpr std::string_view kMarca = "PT";
constexpr std::string_view kOrigenPsi = "usuario_fi";
constexpr std::string_view kOrigenValores = "usuario";

std::string texto(const Value& v) { return v.isNull() ? std::string() : core::hostText(v); }

// A host number or number text; anything else is the user's data at fault, named by its label.
double numero(const Model& r, const Value& v, const orm::Handle& h, const Value& nombre) {
  try {
    return flotante(v);
  } catch (const core::Error&) {
    const std::string leido = v.isText() || v.isBytes() ? "'" + core::hostText(v) + "'" : core::toRepr(v);
    throw core::UserDataError("El dato «" + r.label(h) + "» del PT <" + texto(nombre) + "> debe ser un número y es " +
                              leido);
  }
}

}  // namespace

void importarDeTarvo(Model& r, const Value& datosOriginalTarvo) {
  const Value fila =
      filas::vacia(datosOriginalTarvo) ? r.value(DatosTarvoCampos::datosOriginalTarvo) : datosOriginalTarvo;
  const core::List& c = filas::celdas(fila, kFila);
  if (c.size() < kPosicionesLeidas)
    throw core::UserDataError("La fila del puente térmico tiene " + std::to_string(c.size()) +
                              " datos y necesita al menos " + std::to_string(kPosicionesLeidas));
  const Value nombre = c[0];
  const Value tipo = c[2];
  const double psi = numero(r, c[3], T::transmitanciaTermicaLineal, nombre);
  const double longitud = numero(r, c[4], T::longitud, nombre);
  Model* elemento = orm::objects<Cerramiento>().get({orm::arg(CerramientoCampos::nombre, c[kPosicionElemento]),
                                                     orm::arg(CerramientoCampos::proyecto, r.value(T::proyecto))});
  if (!elemento) throw core::UserDataError("No se ha encontrado el cerramiento asociado al PT <" + texto(nombre) + ">");
  if (!filas::vacia(datosOriginalTarvo)) r.set(DatosTarvoCampos::datosOriginalTarvo, datosOriginalTarvo);
  r.set(T::nombre, nombre);
  r.set(T::tipo, tipo);
  r.set(T::transmitanciaTermicaLineal, psi);
  r.set(T::longitud, longitud);
  r.set(T::cerramiento, Value(elemento));
}

Value exportarAAplicacionTarvo(const Model& r) {
  const FamiliaCerramiento& elemento = r.at(T::cerramiento);
  const Model& e = *orm::recordOf(&elemento);
  auto numeroTexto = [](const Value& v) { return v.isNull() ? Value("") : Value(core::num::pyStr(v.asReal())); };
  return Value::makeList({r.value(T::nombre), Value(kMarca), r.value(T::tipo),
                          numeroTexto(r.value(T::transmitanciaTermicaLineal)), numeroTexto(r.value(T::longitud)),
                          Value(kOrigenPsi), Value(kOrigenValores), e.value(CerramientoCampos::nombre),
                          Value(cerramientos::nombreZona(e))});
}

std::string repr(const Model& r) { return "PT: " + soloAscii(r.value(T::nombre)); }

std::vector<PuenteTermico*> importarDeTarvoPuentesTermicos(Proyecto& proyecto, std::vector<std::string>* problemas) {
  std::vector<PuenteTermico*> hechos;
  const Value lista = proyecto.tarvo().listadoPuentesTermicos();
  for (const Value& fila : filas::celdas(lista, "puentes térmicos")) {
    auto* puente = orm::make<PuenteTermico>();
    puente->set(T::proyecto, Value(static_cast<Model*>(&proyecto)));
    try {
      puente->importarDeTarvo(fila);
    } catch (const core::Error& e) {
      puente->delete_();
      if (!problemas) {
        for (PuenteTermico* hecho : hechos) hecho->delete_();
        throw;
      }
      problemas->push_back(e.what());
      continue;
    }
    hechos.push_back(puente);
  }
  return hechos;
}

namespace {

using core::xml::Element;

// What the import of the document pair says when a bridge cannot be joined to its element.
constexpr std::string_view kNoAsignado =
    "Error no se ha podido asignar el puente termico al cerrmaiento correspondiente.";

// A number as the document carries it (the host row's number text); the empty text when unset. A
// value that is no finite number is the user's data at fault: the reader would refuse it.
std::string numeroDocumento(const Model& r, const orm::Real& h) {
  const std::optional<double> v = r.get(h);
  if (!v) return {};
  if (!std::isfinite(*v)) throw core::UserDataError("El dato «" + r.label(h) + "» no es un número finito");
  return core::num::pyStr(*v);
}

}  // namespace

bool exportarAXML(const Model& r, Element& elementoPadre, std::vector<std::string>* problemas) {
  const std::string nombre = texto(r.value(T::nombre));
  auto omite = [&](const std::string& porque) {
    if (problemas) problemas->push_back("El puente térmico «" + nombre + "» no se exporta: " + porque);
    return false;
  };
  const FamiliaCerramiento* elemento = r.parent(T::cerramiento);
  if (!elemento) return omite("no está asociado a ningún cerramiento");
  std::string psi, longitud;
  try {
    psi = numeroDocumento(r, T::transmitanciaTermicaLineal);
    longitud = numeroDocumento(r, T::longitud);
  } catch (const core::UserDataError& e) {
    return omite(e.what());
  }
  Element& e = elementoPadre.append(
      "ThermalBridge", {{"id", "ThermalBridge_" + std::to_string(r.id())}, {"type", texto(r.value(T::tipo))}});
  e.append("Name").setText(nombre);
  e.append("AdjacentSurfaceId", {{"surfaceIdRef", "Surface_" + std::to_string(orm::recordOf(elemento)->id())}});
  // Units as the documents name them: ψ in W/(m·K), the length in metres.
  e.append("Psi", {{"unit", "WPerMeterK"}}).setText(psi);
  e.append("Length", {{"unit", "Meters"}}).setText(longitud);
  return true;
}

void importarDesdeQuentaATarvo(Model& r, const Element& elemento) {
  const auto ns = kNamespaceQuenta;
  const std::string nombre = documentos::hijoObligatorio(elemento, ns, "Name").text();
  const std::optional<std::string> tipo = elemento.attribute("type");
  // ψ and length are taken in W/(m·K) and metres whatever their `unit` says.
  const double psi = documentos::numero(documentos::hijoObligatorio(elemento, ns, "Psi"));
  const double longitud = documentos::numero(documentos::hijoObligatorio(elemento, ns, "Length"));
  r.set(T::nombre, nombre);
  r.set(T::tipo, tipo ? Value(*tipo) : Value());
  r.set(T::transmitanciaTermicaLineal, psi);
  r.set(T::longitud, longitud);
}

std::vector<PuenteTermico*> importarPuentesTermicos(ContextoImportacion& ctx) {
  const auto ns = kNamespaceQuenta;
  std::vector<PuenteTermico*> hechos;
  for (const Element* e : documentos::descendientes(ctx.raizXML(), ns, "ThermalBridge")) {
    try {
      ctx.todoONada([&] {
        const Element& adyacente = documentos::hijoObligatorio(*e, ns, "AdjacentSurfaceId");
        const std::optional<std::string> superficie = adyacente.attribute("surfaceIdRef");
        if (!superficie) throw core::FileError("El elemento AdjacentSurfaceId no tiene el atributo surfaceIdRef");
        Model* elemento = ctx.registroDe(*superficie);
        if (!orm::as<FamiliaCerramiento>(elemento)) return;
        auto* puente = ctx.crea<PuenteTermico>({orm::arg(T::cerramiento, elemento)});
        if (!puente->parent(T::proyecto) && ctx.proyecto()) puente->set(T::proyecto, Value(ctx.proyecto()));
        puente->importarDesdeQuentaATarvo(*e);
        hechos.push_back(puente);
      });
    } catch (const core::Error& err) {
      ctx.problema(std::string(kNoAsignado) + " " + err.what());
    }
  }
  return hechos;
}

}  // namespace puentes

}  // namespace model
