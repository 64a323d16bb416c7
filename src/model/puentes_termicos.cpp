// The linear thermal bridge: its schema, construction, host row and Quenta document.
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

// The base is built with no arguments because the two accepted ones are taken by hand below.
// Without them the element is null and the kept host row is an empty list.
PuenteTermico::PuenteTermico(orm::Init init) : Record(orm::Init{init.cls, {}}) {
  ArgumentosConstruccion argumentos(std::move(init.kw));
  const Value elemento = argumentos.toma(cerramiento).value_or(Value());
  const Value datos = argumentos.toma(datosOriginalTarvo).value_or(Value::makeList());
  // Must come after both arguments have been taken, as it looks at what is left. Only `init.kw`
  // was moved from, so `init.cls` can still be read.
  argumentos.exigeVacio(*init.cls);
  set(cerramiento, elemento);
  set(datosOriginalTarvo, datos);
  // The project is copied from the element, so this has to follow the setting of `cerramiento`. A
  // bridge made without an element gets no project here, and its maker must set one before reading
  // a host row.
  if (const FamiliaCerramiento* e = parent(cerramiento))
    set(proyecto, orm::recordOf(e)->value(CerramientoCampos::proyecto));
}

void PuenteTermico::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(proyecto,
            orm::ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::puentesTermicos, .required = true})
      .link(
          cerramiento,
          orm::ForeignKey{.model = "Cerramiento", .related_name = CerramientoCampos::puentesTermicos, .required = true})
      .field(nombre, orm::CharField{.verbose_name = "Nombre", .required = true})
      .field(tipo,
             orm::ChoiceField{
                 .choices = Value::makeList({"Pilar integrado en fachada", "Pilar en Esquina", "Contorno de hueco",
                                             "Caja de Persiana", "Encuentro de fachada con forjado",
                                             "Encuentro de fachada con voladizo", "Encuentro de fachada con cubierta",
                                             "Encuentro de fachada con suelo en contacto con el aire",
                                             "Encuentro de fachada con solera", "Jamba", "Dintel", "Alfeizar",
                                             "Esquina hacia el exterior", "Esquina hacia el interior"}),
                 .required = true})
      // W/(m·K): the heat lost per metre of bridge and kelvin of difference.
      .field(transmitanciaTermicaLineal,
             orm::FloatField{.verbose_name = "Transmitancia térmica lineal", .required = true})
      .field(longitud, orm::FloatField{.verbose_name = "Longitud", .min = 0.0, .required = true});
  // The host row last given; `importarDeTarvo` reads it again when called with an empty one.
  b.attribute(datosOriginalTarvo);
}

namespace {

using T = PuenteTermico;

constexpr std::string_view kFila = "puente térmico";
// Positions 0 to 7 must exist. Import uses 0, 2, 3, 4 and 7 of them; the ninth that export writes,
// the zone name, is not asked for.
constexpr std::size_t kPosicionesLeidas = 8;
// The highest position read, so `kPosicionesLeidas` must stay above it or the size check no longer
// covers the access.
constexpr std::size_t kPosicionElemento = 7;
// What the host's rows say of a bridge the user gave: its kind of row and the origin of its values.
constexpr std::string_view kMarca = "PT";
// This and the next text fill positions 5 and 6 of the exported row; import does not read them
// back.
constexpr std::string_view kOrigenPsi = "usuario_fi";
constexpr std::string_view kOrigenValores = "usuario";

// An unset value becomes the empty text, so an error message can still be built for a bridge
// without a name.
std::string texto(const Value& v) { return v.isNull() ? std::string() : core::hostText(v); }

// A host number or number text; anything else is the user's data at fault, named by its label.
double numero(const Model& r, const Value& v, const orm::Handle& h, const Value& nombre) {
  // The conversion error is replaced by one that names the field and the bridge, since the user
  // sees many rows. Text is quoted in the message and other values appear in their literal form.
  try {
    return flotante(v);
  } catch (const core::Error&) {
    const std::string leido = v.isText() || v.isBytes() ? "'" + core::hostText(v) + "'" : core::toRepr(v);
    throw core::UserDataError("El dato «" + r.label(h) + "» del PT <" + texto(nombre) + "> debe ser un número y es " +
                              leido);
  }
}

}  // namespace

// The project must already be set, because the element is searched for within it. Every check
// comes before the first `set`, so a row that is refused leaves the bridge as it was.
void PuenteTermico::importarDeTarvo(const Value& datos) {
  PuenteTermico& r = *this;
  // `fila` holds the row for as long as `c` refers to its cells.
  const Value fila = filas::vacia(datos) ? r.value(T::datosOriginalTarvo) : datos;
  const core::List& c = filas::celdas(fila, kFila);
  if (c.size() < kPosicionesLeidas)
    throw core::UserDataError("La fila del puente térmico tiene " + std::to_string(c.size()) +
                              " datos y necesita al menos " + std::to_string(kPosicionesLeidas));
  const Value nombre = c[0];
  const Value tipo = c[2];
  const double psi = numero(r, c[3], T::transmitanciaTermicaLineal, nombre);
  const double longitud = numero(r, c[4], T::longitud, nombre);
  // The row knows its element only by name, so the elements must be imported before the bridges.
  // The project criterion keeps out an element of the same name in another project.
  Model* elemento = orm::objects<Cerramiento>().get({orm::arg(CerramientoCampos::nombre, c[kPosicionElemento]),
                                                     orm::arg(CerramientoCampos::proyecto, r.value(T::proyecto))});
  if (!elemento) throw core::UserDataError("No se ha encontrado el cerramiento asociado al PT <" + texto(nombre) + ">");
  // A new row is kept only once it has proved readable; when the kept one is being read again
  // there is nothing to store.
  if (!filas::vacia(datos)) r.set(T::datosOriginalTarvo, datos);
  r.set(T::nombre, nombre);
  r.set(T::tipo, tipo);
  r.set(T::transmitanciaTermicaLineal, psi);
  r.set(T::longitud, longitud);
  r.set(T::cerramiento, Value(elemento));
}

// The order of the list is the host's row layout and has to agree with the positions
// `importarDeTarvo` reads. Numbers travel as text and an unset one as the empty text. The bridge
// needs its element, which supplies both the name at position 7 and the zone at position 8.
Value PuenteTermico::exportarAAplicacionTarvo() const {
  const PuenteTermico& r = *this;
  const FamiliaCerramiento& elemento = r.at(T::cerramiento);
  const Model& e = *orm::recordOf(&elemento);
  auto numeroTexto = [](const Value& v) { return v.isNull() ? Value("") : Value(core::num::pyStr(v.asReal())); };
  return Value::makeList({r.value(T::nombre), Value(kMarca), r.value(T::tipo),
                          numeroTexto(r.value(T::transmitanciaTermicaLineal)), numeroTexto(r.value(T::longitud)),
                          Value(kOrigenPsi), Value(kOrigenValores), e.value(CerramientoCampos::nombre),
                          Value(cerramientos::nombreZona(e))});
}

std::string PuenteTermico::repr() const { return "PT: " + soloAscii(value(T::nombre)); }

namespace puentes {

// `problemas` chooses how failures are handled. With three rows and a faulty second, a caller that
// passes a list gets two bridges and one message; a caller that passes null gets the exception,
// and the bridge already made from the first row is deleted.
std::vector<PuenteTermico*> importarDeTarvoPuentesTermicos(Proyecto& proyecto, std::vector<std::string>* problemas) {
  std::vector<PuenteTermico*> hechos;
  const Value lista = proyecto.tarvo().listadoPuentesTermicos();
  for (const Value& fila : filas::celdas(lista, "puentes térmicos")) {
    auto* puente = orm::make<PuenteTermico>();
    // Set before the row is read, since the search for the element depends on it.
    puente->set(T::proyecto, &proyecto);
    try {
      puente->importarDeTarvo(fila);
    } catch (const core::Error& e) {
      // The record exists before its row has been read, so the failed one is removed in both
      // modes; it is not yet in `hechos`.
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

}  // namespace puentes

namespace {

using core::xml::Element;

// What the import of the document pair says when a bridge cannot be joined to its element.
constexpr std::string_view kNoAsignado =
    "Error no se ha podido asignar el puente termico al cerrmaiento correspondiente.";

// A number as the document carries it (the host row's number text); the empty text when unset. A
// value that is no finite number is the user's data at fault: the reader would refuse it.
std::string numeroDocumento(const PuenteTermico& r, const PuenteTermico::H::Real& h) {
  const std::optional<double> v = r.get(h);
  if (!v) return {};
  if (!std::isfinite(*v)) throw core::UserDataError("El dato «" + r.label(h) + "» no es un número finito");
  return core::num::pyStr(*v);
}

}  // namespace

// Returns whether the bridge was written. Everything that can refuse it is settled before the
// first `append`, so a skipped bridge leaves no half-built element in the document.
bool PuenteTermico::exportarAXML(Element& elementoPadre, std::vector<std::string>* problemas) const {
  const PuenteTermico& r = *this;
  const std::string nombre = texto(r.value(T::nombre));
  // Returns false so that a refusal can be reported and returned in one statement; without a
  // problem list the bridge is skipped silently.
  auto omite = [&](const std::string& porque) {
    if (problemas) problemas->push_back("El puente térmico «" + nombre + "» no se exporta: " + porque);
    return false;
  };
  const FamiliaCerramiento* elemento = r.parent(T::cerramiento);
  if (!elemento) return omite("no está asociado a ningún cerramiento");
  std::string psi, longitud;
  // A number that is not finite skips only this bridge instead of stopping the export. An unset
  // one raises nothing and is written as empty text.
  try {
    psi = numeroDocumento(r, T::transmitanciaTermicaLineal);
    longitud = numeroDocumento(r, T::longitud);
  } catch (const core::UserDataError& e) {
    return omite(e.what());
  }
  // Ids are built from record ids, so they stay unique among bridges: bridge 7 on element 3 is
  // written as "ThermalBridge_7" and refers to "Surface_3". That reference has to match the id the
  // surface itself carries in the document.
  Element& e = elementoPadre.append(
      "ThermalBridge", {{"id", "ThermalBridge_" + std::to_string(r.id())}, {"type", texto(r.value(T::tipo))}});
  e.append("Name").setText(nombre);
  e.append("AdjacentSurfaceId", {{"surfaceIdRef", "Surface_" + std::to_string(orm::recordOf(elemento)->id())}});
  // Units as the documents name them: ψ in W/(m·K), the length in metres.
  e.append("Psi", {{"unit", "WPerMeterK"}}).setText(psi);
  e.append("Length", {{"unit", "Meters"}}).setText(longitud);
  return true;
}

// Reads only the bridge's own data; the caller joins it to its element and project. The values are
// all read before any is set, so a missing child or a bad number changes nothing. A missing `type`
// is accepted and leaves the type null.
void PuenteTermico::importarDesdeQuentaATarvo(const Element& elemento) {
  PuenteTermico& r = *this;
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

namespace puentes {

std::vector<PuenteTermico*> importarPuentesTermicos(ContextoImportacion& ctx) {
  const auto ns = kNamespaceQuenta;
  std::vector<PuenteTermico*> hechos;
  for (const Element* e : documentos::descendientes(ctx.raizXML(), ns, "ThermalBridge")) {
    try {
      // Each bridge is its own unit: when one fails, what was made for it is undone, the problem
      // is noted and the next one goes on.
      ctx.todoONada([&] {
        const Element& adyacente = documentos::hijoObligatorio(*e, ns, "AdjacentSurfaceId");
        const std::optional<std::string> superficie = adyacente.attribute("surfaceIdRef");
        if (!superficie) throw core::FileError("El elemento AdjacentSurfaceId no tiene el atributo surfaceIdRef");
        // The id is resolved through the records the context already knows, so the surfaces must
        // have been imported earlier.
        Model* elemento = ctx.registroDe(*superficie);
        // Ends this bridge before anything is created, and the loop moves on to the next.
        if (!orm::as<FamiliaCerramiento>(elemento)) return;
        auto* puente = ctx.crea<PuenteTermico>({orm::arg(T::cerramiento, elemento)});
        // The constructor has already taken the project from the element; the context's project
        // serves only when the element had none.
        if (!puente->parent(T::proyecto) && ctx.proyecto()) puente->set(T::proyecto, Value(ctx.proyecto()));
        puente->importarDesdeQuentaATarvo(*e);
        // Comes last, so a bridge whose reading failed is never handed to the caller.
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
