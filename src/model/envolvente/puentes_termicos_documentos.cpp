// The linear thermal bridge in the Quenta exchange document, both ways.
#include <cmath>
#include <optional>
#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

namespace {

using core::xml::Element;
using T = PuenteTermico;

std::string texto(const Value& v) { return v.isNull() ? std::string() : core::hostText(v); }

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

bool PuenteTermico::exportarAXML(Element& elementoPadre, std::vector<std::string>* problemas) const {
  const PuenteTermico& r = *this;
  const std::string nombre = texto(r.value(T::nombre));
  auto omite = [&](const std::string& porque) {
    if (problemas) problemas->push_back("El puente térmico «" + nombre + "» no se exporta: " + porque);
    return false;
  };
  const Cerramiento* elemento = r.parent(T::cerramiento);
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
  e.append("AdjacentSurfaceId", {{"surfaceIdRef", gbxml::idSuperficie(elemento->id())}});
  // Units as the documents name them: ψ in W/(m·K), the length in metres.
  e.append("Psi", {{"unit", "WPerMeterK"}}).setText(psi);
  e.append("Length", {{"unit", "Meters"}}).setText(longitud);
  return true;
}

void PuenteTermico::importarDesdeQuentaATarvo(const Element& elemento) {
  PuenteTermico& r = *this;
  const auto ns = kNamespaceQuenta;
  const std::string nombre = documentos::hijoObligatorio(elemento, ns, "Name").text();
  const std::optional<std::string> tipo = elemento.attribute("type");
  // ψ and length are taken in W/(m·K) and metres whatever their `unit` says.
  const double psi = documentos::numero(documentos::hijoObligatorio(elemento, ns, "Psi"));
  const double longitud = documentos::numero(documentos::hijoObligatorio(elemento, ns, "Length"));
  r.set(T::nombre, nombre);
  // The writer writes an empty kind for a bridge without one.
  r.set(T::tipo, tipo && !tipo->empty() ? Value(*tipo) : Value());
  r.set(T::transmitanciaTermicaLineal, psi);
  r.set(T::longitud, longitud);
}

namespace puentes {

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
        if (!orm::as<Cerramiento>(elemento)) return;
        auto* puente = ctx.crea<PuenteTermico>({orm::arg(T::cerramiento, elemento)});
        if (!puente->parent(T::proyecto) && ctx.proyecto()) puente->set(T::proyecto, Value(ctx.proyecto()));
        puente->importarDesdeQuentaATarvo(*e);
        hechos.push_back(puente);
      });
    } catch (const core::Error& err) {
      // The bridge by its document id, whatever the cause names.
      ctx.problema(std::string(kNoAsignado) + " ThermalBridge «" + e->attribute("id").value_or("") + "»: " + err.what());
    }
  }
  return hechos;
}

}  // namespace puentes

}  // namespace model
