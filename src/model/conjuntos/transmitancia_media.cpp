// The area-weighted mean transmittance of the opaque elements a set's insulation measures act on,
// over the base and the improved project, and its justification texts.
#include <optional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/conjuntos/justificacion.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

namespace {

namespace j = conjuntos::justificacion;

// The elements an insulation measure's flag acts on: its family and, for interior partitions, what
// they touch. Facades, roofs and floors are told by their family alone, whatever they touch.
struct FamiliaAislada {
  const MedidaMejora::H::Bool* aisla;
  TipoCerramiento tipo;
  std::optional<ContactoCerramiento> contacto;
};
constexpr FamiliaAislada kFamiliasAisladas[] = {
    {&MedidaMejora::aislaFachada, TipoCerramiento::Fachada, std::nullopt},
    {&MedidaMejora::aislaCubierta, TipoCerramiento::Cubierta, std::nullopt},
    {&MedidaMejora::aislaSuelo, TipoCerramiento::Suelo, std::nullopt},
    {&MedidaMejora::aislaVertical, TipoCerramiento::ParticionInterior, ContactoCerramiento::Vertical},
    {&MedidaMejora::aislaHorizontalSuperior, TipoCerramiento::ParticionInterior,
     ContactoCerramiento::HorizontalSuperior},
    {&MedidaMejora::aislaHorizontalInferior, TipoCerramiento::ParticionInterior,
     ContactoCerramiento::HorizontalInferior},
};

bool actuaSobre(const MedidaMejora& medida, const Cerramiento& e) {
  const std::optional<TipoCerramiento> tipo = e.tipoElemento();
  for (const FamiliaAislada& f : kFamiliasAisladas)
    if (medida.getOr(*f.aisla, false) && tipo == f.tipo && (!f.contacto || e.contacto() == f.contacto)) return true;
  return false;
}

// One element met by one measure, with what the mean and its text take of it.
struct ElementoSeleccionado {
  const Cerramiento* elemento;
  double U;               // W/m²K
  double superficieNeta;  // m²
};

// The elements the set's insulation measures select in one project and the mean over them. An
// element selected by several measures is met once per measure: the measures are independent.
struct Seleccion {
  std::vector<ElementoSeleccionado> elementos;
  double sumaUA = 0.0;  // W/K
  double sumaA = 0.0;   // m²
  double media = 0.0;   // W/m²K
};

enum class CasoProyecto { Base, Mejorado };

// The walk every mean and text of the set makes: the insulation measures in the order of
// `medidas`, for each the project's opaque elements in their order, each tried against the flag
// table. The project is read at the first insulation measure.
Seleccion selecciona(const ConjuntoMedidaMejora& conjunto, CasoProyecto caso) {
  Seleccion s;
  const std::vector<MedidaMejora*> medidas =
      conjuntos::medidasDeClase(conjunto, MedidaMejoraAislamiento::kOrmClassName);
  if (!medidas.empty()) {
    const Proyecto& p = caso == CasoProyecto::Base ? conjunto.at(ConjuntoMedidaMejora::proyecto)
                                                   : conjuntos::proyectoMejorado(conjunto);
    const std::vector<Cerramiento*> cerramientos = p.related(Proyecto::cerramientos);
    for (const MedidaMejora* medida : medidas) {
      for (const Cerramiento* e : cerramientos) {
        if (!actuaSobre(*medida, *e)) continue;
        const std::optional<double> U = e->UWm2K();
        if (!U) throw core::UserDataError("Falta la transmitancia del cerramiento «" + e->nombreDe() + "»");
        const double A = e->superficieNetaM2();
        s.elementos.push_back({e, *U, A});
        s.sumaUA += *U * A;
        s.sumaA += A;
      }
    }
  }
  // No measure, no element of their families or no net area: there is nothing to average.
  if (s.sumaA == 0.0)
    throw core::UserDataError(
        "La superficie neta de los cerramientos sobre los que actúan las medidas de aislamiento del conjunto «" +
        core::hostText(conjunto.value(ConjuntoMedidaMejora::nombre)) + "» es 0 m² en el proyecto " +
        (caso == CasoProyecto::Base ? "base" : "mejorado") + ": no tiene transmitancia media");
  s.media = s.sumaUA / s.sumaA;
  return s;
}

std::string justificacion(const Seleccion& s) {
  const std::string sigma(j::kSigma);
  const std::string m2(j::kM2);
  // The formula names the openings' area, which this mean never fills.
  std::vector<std::string> lineas{sigma + "UA =" + sigma + "UA" + j::subindice("op") + " <br/>",
                                  "        " + sigma + "A =" + sigma + "A" + j::subindice("op") + " + " + sigma + "A" +
                                      j::subindice("H") + "<br/>        ",
                                  "        <br/><u>Listado elementos opacos de la envolvente modificados:</u> <br/>"};
  j::SumaEscrita sumaUA(sigma + "UA" + j::subindice("op") + "=");
  j::SumaEscrita sumaA(sigma + "A" + j::subindice("op") + "=");
  for (const ElementoSeleccionado& e : s.elementos) {
    const std::string U = j::numero(e.U, 2);
    const std::string A = j::numero(e.superficieNeta, 1);
    lineas.push_back("<b>" + j::nombre(e.elemento->textoParaTabla()) + "</b> " + U + " W/" + m2 + "K x " + A + " " +
                     m2 + "<br/>");
    sumaUA.anade(U + " \u00B7 " + A);
    sumaA.anade(A);
  }
  return j::lineas(lineas) + sumaUA.cerrada() + " = " + j::numero(s.sumaUA, 1) + " <br/>" + sumaA.cerrada() + " = " +
         j::numero(s.sumaA, 1) + " <br/>" + sigma + "A = " + j::numero(s.sumaA, 1) + " <br/>" + "<br/>U" +
         j::subindice("media") + " = <b>" + sigma + "UA / " + sigma + "A  = " + j::numero(s.media, 2) + "</b>";
}

}  // namespace

double ConjuntoMedidaMejora::get_UcasoBase() const { return selecciona(*this, CasoProyecto::Base).media; }

ConjuntoMedidaMejora::TransmitanciaMedia ConjuntoMedidaMejora::get_UcasoMejorado() const {
  const Seleccion s = selecciona(*this, CasoProyecto::Mejorado);
  return {s.media, s.sumaA};
}

std::string ConjuntoMedidaMejora::get_UcasoBase_justificacion() const {
  return justificacion(selecciona(*this, CasoProyecto::Base));
}

std::string ConjuntoMedidaMejora::get_UcasoMejorado_justificacion() const {
  return justificacion(selecciona(*this, CasoProyecto::Mejorado));
}

}  // namespace model
