// A project's CTE 2020 verification: the reset, HE0 primary energy, HE1 envelope (U limits, the
// global coefficient K with its justification, solar control, air permeability, air-change rate),
// HS1 interstitial condensation, and the driver that stores the overall verdict.
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/cte2020.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using P = Proyecto;

// A number a record holds for a check: a missing value or one of another kind is the user's data
// at fault, named by its label.
double dato(const Model& r, const orm::Handle& h) {
  // The number test comes first, so the two throws below deal with the failures: a null is
  // reported as missing, while a text is reported together with what it holds. Callers can
  // therefore use the result in arithmetic without a test of their own.
  const Value v = r.value(h);
  if (v.isNumber()) return v.asReal();
  if (v.isNull()) throw core::UserDataError("Falta el dato «" + r.label(h) + "»");
  throw core::UserDataError("El dato «" + r.label(h) + "» debe ser un número y es «" + core::hostText(v) + "»");
}

// Whose figures the HE0 checks read, for messages.
constexpr std::string_view kDelCalculoHorario = "del cálculo horario ISO 52016";

// The kind of verification; none when unset or stored as a text outside the set, which takes no
// check of its own.
std::optional<TipoComprobacion> tipoComprobacion(const Proyecto& p) { return p.choice(P::CTE2020_tipoComprobacion); }

// A missing programme throws instead of counting as non-residential, because the answer picks
// between different limit tables, thresholds and sub-checks, and a silent default would yield a
// verdict for the wrong kind of building.
bool esResidencial(const Proyecto& p) {
  const std::optional<Programa> programa = p.programaElegido();
  if (!programa) throw core::UserDataError("Falta el dato «" + p.label(P::programa) + "»");
  return *programa == Programa::Residencial;
}

// Which pair of rows a dwelling's limit tables take by the kind of verification.
enum class CasoResidencial { Nuevo, Reforma };
// Small extensions, small reforms and an unset kind have no row and end in the throw. The HE0 and
// HE1 drivers do not ask for a dwelling's limit in those cases, so the error is met by code that
// calls the limit getters or their checks directly. `que` names the limit wanted, for the message.
CasoResidencial casoResidencial(const Proyecto& p, std::string_view que) {
  if (const std::optional<TipoComprobacion> tipo = tipoComprobacion(p)) {
    switch (*tipo) {
      case TipoComprobacion::EdificioNuevo:
      case TipoComprobacion::AmpliacionMas10:
        return CasoResidencial::Nuevo;
      case TipoComprobacion::CambioUso:
      case TipoComprobacion::ReformaMas25Envolvente:
        return CasoResidencial::Reforma;
      // These two kinds are listed with a plain break so that they share the throw below with an
      // unset kind.
      case TipoComprobacion::AmpliacionMenos10:
      case TipoComprobacion::ReformaMenos25Envolvente:
        break;
    }
  }
  // The message shows the kind as it is stored, a text outside the set included.
  const Value guardado = p.value(P::CTE2020_tipoComprobacion);
  throw core::UserDataError("No hay " + std::string(que) + " de un edificio residencial para el dato «" +
                            p.label(P::CTE2020_tipoComprobacion) + "» «" +
                            (guardado.isNull() ? std::string() : core::hostText(guardado)) + "»");
}

// --- HE0 ---

// kWh/m² per year, by winter letter. A dwelling's limit is the row of its case times the
// extra-peninsular factor; any other building's, base + coefficient × internal load, times 1.4
// outside the peninsula.
struct LimitesHE0 {
  // Each row holds six values and is read through valorPorInvierno, so the order of the columns
  // matters as much as the figures. The tables below are filled by position: a field moved here
  // without moving its values there would still compile and give wrong limits.
  FilaPorInvierno nuevo;
  FilaPorInvierno reforma;
  double factorResidencial;
  FilaPorInvierno baseTerciario;
  double coeficienteTerciario;
};
constexpr LimitesHE0 kHE0NoRenovable{
    {20, 25, 28, 32, 38, 43}, {40, 50, 55, 65, 70, 80}, 1.25, {70, 55, 50, 35, 20, 10}, 8};
constexpr LimitesHE0 kHE0Total{
    {40, 50, 56, 64, 76, 86}, {55, 75, 80, 90, 105, 115}, 1.15, {165, 155, 150, 140, 130, 120}, 9};
constexpr double kFactorExtrapeninsularTerciario = 1.4;

// With the first column of the non-renewable table, a new dwelling gets 20, or 20 × 1.25 = 25
// outside the peninsula. A non-residential building with an internal load of 5 gets 70 + 8 × 5 =
// 110, or 110 × 1.4 = 154 outside it.
double limiteHE0(const Proyecto& p, const LimitesHE0& t) {
  if (esResidencial(p)) {
    const FilaPorInvierno& fila =
        casoResidencial(p, "límite de HE0") == CasoResidencial::Nuevo ? t.nuevo : t.reforma;
    double limite = valorPorInvierno(p, fila);
    if (p.esExtrapeninsular()) limite *= t.factorResidencial;
    return limite;
  }
  const double base = valorPorInvierno(p, t.baseTerciario);
  double limite = base + t.coeficienteTerciario * p.cargaInterna();
  // The factor multiplies the whole sum, internal-load term included, so it has to come after the
  // addition.
  if (p.esExtrapeninsular()) limite *= kFactorExtrapeninsularTerciario;
  return limite;
}

// --- K ---

// The elements, bridges and openings K counts, with the figures it takes from each, in the order
// K adds them.
struct PuenteK {
  const PuenteTermico* puente;
  double psi;
  double longitud;
};
// An element carries two areas because K uses both: superficie goes into the divisor ΣA and
// superficieNeta into the U × A terms. Take a 50 m² wall with U 0.5 and a net area of 40 m²,
// holding a 10 m² window with U 2.0: K = (0.5 × 40 + 2.0 × 10) / 50 = 0.8.
struct OpacoK {
  const Cerramiento* cerramiento;
  double superficie;
  double U;
  double superficieNeta;
  std::vector<PuenteK> puentes;
};
struct HuecoK {
  const Hueco* hueco;
  double U;
  double superficie;
};
// The figures are copies but the records are borrowed pointers, so an EnvolventeK must not outlive
// the project's elements, bridges and openings, nor be kept across a change that removes them.
struct EnvolventeK {
  std::vector<OpacoK> opacos;
  std::vector<HuecoK> huecos;
};

// One gathering serves both the K figure and its written justification, so the two count the same
// records with the same values. Any missing area, U, psi or length throws here, before a sum is
// begun.
EnvolventeK envolventeK(const Proyecto& p) {
  EnvolventeK e;
  for (const Cerramiento* c : p.related(P::cerramientos)) {
    const std::optional<ContactoCerramiento> contacto = c->contacto();
    // An element with no known contact is skipped as well: an empty optional differs from both
    // values, so the two inequalities hold.
    if (contacto != ContactoCerramiento::Aire && contacto != ContactoCerramiento::Terreno) continue;
    // The U is left at 0.0 for the moment and filled in once it is known to exist. An element
    // without a U stops the calculation, since counting it as 0 would lower K unnoticed.
    OpacoK o{c, dato(*c, Cerramiento::superficie), 0.0, c->superficieNetaM2(), {}};
    const std::optional<double> U = c->UWm2K();
    if (!U)
      throw core::UserDataError("El cerramiento «" + c->getOr(Cerramiento::nombre, std::string()) +
                                "» no tiene transmitancia U con la que calcular el coeficiente K");
    o.U = *U;
    // The values follow PuenteK's field order, psi and then length. Swapping them would leave K
    // unchanged, as it uses their product, but the justification would print each under the
    // other's unit.
    for (const PuenteTermico* pt : c->related(Cerramiento::puentesTermicos))
      o.puentes.push_back({pt, dato(*pt, PuenteTermico::transmitanciaTermicaLineal), dato(*pt, PuenteTermico::longitud)});
    e.opacos.push_back(std::move(o));
  }
  for (const Hueco* h : p.related(P::huecos)) e.huecos.push_back({h, h->Uhueco(), dato(*h, Hueco::superficie)});
  return e;
}

// ΣA as K divides by it; UserDataError when it is 0 (no element against air or ground, or none
// with area).
double sumaAreasK(const Proyecto& p, const EnvolventeK& e) {
  double A = 0.0;
  for (const OpacoK& o : e.opacos) A += o.superficie;
  // The exact comparison with 0.0 is enough to guard the division in K. What follows only finds
  // out which message to give.
  if (A != 0.0) return A;
  const std::string que = "No se puede calcular el dato «" + p.label(P::CTE2020_HE1_K) + "»: ";
  if (e.opacos.empty())
    throw core::UserDataError(que + "el proyecto no tiene cerramientos en contacto con el aire o con el terreno");
  // The list is known not to be empty at this point, so front() is valid; the first element merely
  // lends the label of its area field.
  throw core::UserDataError(que + "el dato «" + e.opacos.front().cerramiento->label(Cerramiento::superficie) +
                            "» de los cerramientos en contacto con el aire o con el terreno suma 0");
}

// The K limit tables by case: V/A ≤ 1 and V/A ≥ 4.
struct LimitesK {
  FilaPorInvierno compacidad1;
  FilaPorInvierno compacidad4;
};
constexpr LimitesK kKResidencialNuevo{{0.67, 0.60, 0.58, 0.53, 0.48, 0.43}, {0.86, 0.80, 0.77, 0.72, 0.67, 0.62}};
constexpr LimitesK kKResidencialReforma{{1.00, 0.87, 0.83, 0.73, 0.63, 0.54}, {1.07, 0.94, 0.90, 0.81, 0.70, 0.62}};
constexpr LimitesK kKTerciario{{0.96, 0.81, 0.76, 0.65, 0.54, 0.43}, {1.12, 0.98, 0.92, 0.82, 0.70, 0.59}};

// --- the K justification's markup ---

constexpr std::string_view kGreekS = "<greek>S</greek>";
constexpr std::string_view kSup2 = "<super rise=3 size=6>2</super>";


std::string f1(double x) { return core::num::fixed(x, 1); }
std::string f2(double x) { return core::num::fixed(x, 2); }

// The name is text from the project placed among tags, so it goes through escapaMarcado; the
// figures and the superscript are markup made here and must not be escaped.
std::string lineaUA(std::string_view nombre, double U, double A) {
  return "<b>" + escapaMarcado(nombre) + "</b> " + f2(U) + " W/m" + std::string(kSup2) + "K x " + f1(A) + " m" +
         std::string(kSup2) + "<br/>";
}

// A sum written out term by term: "<label>=t1 +t2" and " = <sum> <br/>".
class Formula {
 public:
  // The label has to end in its own "=", because linea() writes just the terms, the total and the
  // line break after it.
  explicit Formula(std::string inicio) : texto_(std::move(inicio)) {}
  void termino(const std::string& t) {
    texto_ += t + " +";
    conTerminos_ = true;
  }
  // The total is handed in by the caller, not added up from the terms, which are already rounded
  // text. Areas of 0.04 and 0.04 are written "0.0 +0.0 = 0.1".
  std::string linea(double suma) const {
    // Each term leaves " +" behind it, so the last two characters are cut: "A=1.0 +2.0 +" becomes
    // "A=1.0 +2.0". Without terms nothing is cut, or the label would lose its own ending.
    const std::string base = conTerminos_ ? texto_.substr(0, texto_.size() - 2) : texto_;
    return base + " = " + f1(suma) + " <br/>";
  }

 private:
  std::string texto_;
  bool conTerminos_ = false;
};

// The separator goes between lines and not after the last one; a caller that wants a closing line
// break adds it.
std::string unidas(const std::vector<std::string>& lineas) {
  std::string out;
  for (std::size_t i = 0; i < lineas.size(); ++i) out += (i ? "\n" : "") + lineas[i];
  return out;
}

// --- n50 ---

// The air permeability taken for the opaque envelope, m³/h·m² at 100 Pa.
constexpr double kPermeabilidadOpacos = 16.0;
// The limits at the two ends of the compactness range, 2 and 4;
// getCTE2020_HE1_relacionCambioAireLimite interpolates between them.
constexpr double kValorCompacidad2 = 6.0;
constexpr double kValorCompacidad4 = 3.0;

}  // namespace

// --- state ---

void Proyecto::inicializacionVariables_CTE2020() {
  // The flags go back to null, not to false: null means that the check has not been made, and
  // calculoCumple_CTE2020 relies on it to know that it has work to do. A flag added to the
  // verification has to be added here too, or an old result would enter the next verdict.
  for (const H::Bool* h :
       {&CTE2020_cumple, &CTE2020_cumpleHE0, &CTE2020_cumpleHE1, &CTE2020_cumpleHE0_enPrimNoRen,
        &CTE2020_cumpleHE0_enPrimTotal, &CTE2020_cumpleHE1_ULimite, &CTE2020_cumpleHE1_KLimite,
        &CTE2020_cumpleHE1_controlSolar, &CTE2020_cumpleHE1_permeabilidadAire, &CTE2020_cumpleHE1_relacionCambioAire,
        &CTE2020_cumpleHS1_condensacionesIntersticiales})
    set(*h, Value());
  // The figures, unlike the flags, go back to 0.0, so a 0 in one of them does not tell whether it
  // was calculated; the matching flag has to be looked at.
  for (const H::Real* h : {&CTE2020_HE0_enPrimNoRen, &CTE2020_HE0_enPrimNoRenLimite, &CTE2020_HE0_enPrimTotal,
                           &CTE2020_HE0_enPrimTotalLimite, &CTE2020_HE1_K, &CTE2020_HE1_KLimite,
                           &CTE2020_HE1_controlSolar, &CTE2020_HE1_controlSolarLimite, &CTE2020_HE1_relacionCambioAire,
                           &CTE2020_HE1_relacionCambioAireLimite})
    set(*h, 0.0);
  set(resultadoIso52016Horario, Value());
  set(tasaVentilacionIso52016Horario, Value());
}

void Proyecto::calculoCumple_CTE2020(const Value& barraProgreso) {
  // A stored verdict ends the call at once, so after a change in the project's data the reset has
  // to run first or the old verdict stays. HE0 and HE1 must both run before the final combination,
  // which reads the flags they store.
  if (!value(CTE2020_cumple).isNull()) return;
  calculoCumple_CTE2020_HE0(barraProgreso);
  calculoCumple_CTE2020_HE1();
  set(CTE2020_cumple, comprobacionArgumentosBoolean(
                          {{"cumpleHE0", value(CTE2020_cumpleHE0)}, {"cumpleHE1", value(CTE2020_cumpleHE1)}}));
}

// --- HE0 ---

bool Proyecto::aplicaCTE2020_HE0() const {
  // Without a kind of verification HE0 does not apply, and no other data is asked for.
  const std::optional<TipoComprobacion> tipo = tipoComprobacion(*this);
  if (!tipo) return false;
  switch (*tipo) {
    case TipoComprobacion::EdificioNuevo:
      return true;
    case TipoComprobacion::AmpliacionMas10:
    case TipoComprobacion::CambioUso:
      // The limit is strict: 50.0 m² stays out and 50.1 m² comes in. A missing area throws here,
      // although for a new building it is not looked at.
      return dato(*this, superficie) > 50.0;
    case TipoComprobacion::ReformaMas25Envolvente:
      // The stored value must be exactly true; an unanswered question counts the same as a no.
      return value(CTE2020_seHanReformadoLasInstalacionesTermicas) == Value(true);
    case TipoComprobacion::AmpliacionMenos10:
    case TipoComprobacion::ReformaMenos25Envolvente:
      return false;
  }
  // Each kind returns inside the switch, so this line serves a value outside the cases above.
  return false;
}

void Proyecto::calculoCumple_CTE2020_HE0(const Value& barraProgreso) {
  // When HE0 does not apply nothing is written: after a reset its flag is still null, and that
  // null is what the overall verdict receives.
  if (!aplicaCTE2020_HE0()) return;
  calculoCumple_CTE2020_HE0_enPrimNoRen(barraProgreso);
  calculoCumple_CTE2020_HE0_enPrimTotal(barraProgreso);
  set(CTE2020_cumpleHE0,
      comprobacionArgumentosBoolean({{CTE2020_cumpleHE0_enPrimNoRen.name(), value(CTE2020_cumpleHE0_enPrimNoRen)},
                                     {CTE2020_cumpleHE0_enPrimTotal.name(), value(CTE2020_cumpleHE0_enPrimTotal)}}));
}

// The figure and its limit are stored first and the verdict is taken from the stored fields, so
// the three agree. A figure equal to its limit complies.
void Proyecto::calculoCumple_CTE2020_HE0_enPrimNoRen(const Value& barraProgreso) {
  const tarvo::CifrasCalificacion r =
      tarvo::leeCifras(calculoISO52016Horario(barraProgreso), std::string(kDelCalculoHorario));
  set(CTE2020_HE0_enPrimNoRen, r.requerida(tarvo::Cifra::enPrimNoRen));
  set(CTE2020_HE0_enPrimNoRenLimite, getCTE2020_HE0_enPrimNoRenLimite());
  set(CTE2020_cumpleHE0_enPrimNoRen, at(CTE2020_HE0_enPrimNoRen) <= at(CTE2020_HE0_enPrimNoRenLimite));
}

// The same steps as for the non-renewable figure, with the total primary energy and the other
// limit table.
void Proyecto::calculoCumple_CTE2020_HE0_enPrimTotal(const Value& barraProgreso) {
  const tarvo::CifrasCalificacion r =
      tarvo::leeCifras(calculoISO52016Horario(barraProgreso), std::string(kDelCalculoHorario));
  set(CTE2020_HE0_enPrimTotal, r.requerida(tarvo::Cifra::enPrim));
  set(CTE2020_HE0_enPrimTotalLimite, getCTE2020_HE0_enPrimTotalLimite());
  set(CTE2020_cumpleHE0_enPrimTotal, at(CTE2020_HE0_enPrimTotal) <= at(CTE2020_HE0_enPrimTotalLimite));
}

double Proyecto::getCTE2020_HE0_enPrimNoRenLimite() const { return limiteHE0(*this, kHE0NoRenovable); }
double Proyecto::getCTE2020_HE0_enPrimTotalLimite() const { return limiteHE0(*this, kHE0Total); }

// --- HE1 ---

void Proyecto::calculoCumple_CTE2020_HE1() {
  // The kind decides which sub-checks run. With no kind none runs, yet the combination below is
  // still made from the flags as they stand.
  if (const std::optional<TipoComprobacion> tipo = tipoComprobacion(*this)) {
    switch (*tipo) {
      case TipoComprobacion::EdificioNuevo:
        calculoCumple_CTE2020_HE1_ULimite();
        calculoCumple_CTE2020_HE1_KLimite();
        calculoCumple_CTE2020_HE1_controlSolarLimite();
        calculoCumple_CTE2020_HE1_permeabilidadAire();
        // The air-change rate is checked for new dwellings alone; for the other kinds and uses its
        // flag is left untouched.
        if (esResidencial(*this)) calculoCumple_CTE2020_HE1_relacionCambioAire();
        // The improved project of a measure set does not repeat the base building's condensation check.
        if (value(conjuntoMejora).isNull()) calculoCumple_CTE2020_HS1_condensacionesIntersticiales();
        break;
      case TipoComprobacion::AmpliacionMas10:
      case TipoComprobacion::CambioUso:
      case TipoComprobacion::ReformaMas25Envolvente:
        calculoCumple_CTE2020_HE1_ULimite();
        calculoCumple_CTE2020_HE1_KLimite();
        calculoCumple_CTE2020_HE1_controlSolarLimite();
        calculoCumple_CTE2020_HE1_permeabilidadAire();
        break;
      // A small extension has no K check, in line with casoResidencial, which has no row for it.
      case TipoComprobacion::AmpliacionMenos10:
        calculoCumple_CTE2020_HE1_ULimite();
        calculoCumple_CTE2020_HE1_controlSolarLimite();
        calculoCumple_CTE2020_HE1_permeabilidadAire();
        break;
      // A small reform is held to the U limits and the air permeability; neither K nor solar
      // control is calculated for it.
      case TipoComprobacion::ReformaMenos25Envolvente:
        calculoCumple_CTE2020_HE1_ULimite();
        calculoCumple_CTE2020_HE1_permeabilidadAire();
        break;
    }
  }
  // Flags of sub-checks that did not run take part with what they hold.
  set(CTE2020_cumpleHE1,
      comprobacionArgumentosBoolean(
          {{CTE2020_cumpleHE1_ULimite.name(), value(CTE2020_cumpleHE1_ULimite)},
           {CTE2020_cumpleHE1_KLimite.name(), value(CTE2020_cumpleHE1_KLimite)},
           {CTE2020_cumpleHE1_controlSolar.name(), value(CTE2020_cumpleHE1_controlSolar)},
           {CTE2020_cumpleHE1_permeabilidadAire.name(), value(CTE2020_cumpleHE1_permeabilidadAire)},
           {CTE2020_cumpleHE1_relacionCambioAire.name(), value(CTE2020_cumpleHE1_relacionCambioAire)},
           {CTE2020_cumpleHS1_condensacionesIntersticiales.name(),
            value(CTE2020_cumpleHS1_condensacionesIntersticiales)}}));
}

// Each element and opening runs its own check, which stores its flag, before that flag is read
// into the combination; reading first would pick up the result of an earlier run. Openings are
// combined on the same footing as opaque elements.
void Proyecto::calculoCumple_CTE2020_HE1_ULimite() {
  CombinacionResultados c;
  for (Cerramiento* e : related(cerramientos)) {
    e->calculoCumple_CTE2020_HE1_Ulimite();
    c.annadir(e->value(Cerramiento::CTE2020_cumpleHE1_ULimite));
  }
  for (Hueco* h : related(huecos)) {
    h->calculoCumple_CTE2020_HE1_Ulimite();
    c.annadir(h->value(Hueco::CTE2020_cumpleHE1_ULimite));
  }
  set(CTE2020_cumpleHE1_ULimite, c.resultado());
}

// The sum of U × net area of the opaque elements, psi × length of their bridges and U × area of
// the openings, divided by ΣA. A bridge of 20 m with psi 0.1 adds 2 W/K to the top and nothing to
// the bottom.
double Proyecto::getCTE2020_HE1_K() const {
  const EnvolventeK e = envolventeK(*this);
  double UA = 0.0;
  for (const OpacoK& o : e.opacos) {
    UA += o.U * o.superficieNeta;
    for (const PuenteK& pt : o.puentes) UA += pt.longitud * pt.psi;
  }
  for (const HuecoK& h : e.huecos) UA += h.superficie * h.U;
  return UA / sumaAreasK(*this, e);
}

double Proyecto::getCTE2020_HE1_KLimite() const {
  const LimitesK* tabla = &kKTerciario;
  // The kind of verification is looked at just for dwellings; other buildings share one table
  // whether new or reformed.
  if (esResidencial(*this))
    tabla = casoResidencial(*this, "límite del coeficiente K") == CasoResidencial::Nuevo ? &kKResidencialNuevo
                                                                                         : &kKResidencialReforma;
  const double K1 = valorPorInvierno(*this, tabla->compacidad1);
  const double K4 = valorPorInvierno(*this, tabla->compacidad4);
  const double c = compacidad();
  // The two returns keep the result between the table values, as the line below would otherwise
  // run on past them. For a new dwelling in the first column with V/A = 2.5: (0.86 − 0.67) × 1.5 /
  // 3 + 0.67 = 0.765.
  if (c <= 1.0) return K1;
  if (c >= 4.0) return K4;
  return ((K4 - K1) * (c - 1.0)) / 3.0 + K1;
}

void Proyecto::calculoCumple_CTE2020_HE1_KLimite() {
  const tarvo::CifrasCalificacion r = tarvo::leeCifras(resultados(), "del proyecto");
  // Both demands have to be under 15 for the exemption: 14 for heating with 15 for cooling does
  // not qualify.
  const bool demandasBajas =
      r.requerida(tarvo::Cifra::ddaBrutaCal) < 15.0 && r.requerida(tarvo::Cifra::ddaBrutaRef) < 15.0;
  // An exempt project gets a null flag and a limit of 0, so that 0 means "no limit" and must not
  // be compared with K. The second exemption, V/A above 5, is not for dwellings. With low demands
  // the programme is not consulted, so its absence raises no error here.
  if (demandasBajas || (!esResidencial(*this) && compacidad() > 5.0)) {
    set(CTE2020_cumpleHE1_KLimite, Value());
    set(CTE2020_HE1_KLimite, 0.0);
    return;
  }
  set(CTE2020_HE1_KLimite, getCTE2020_HE1_KLimite());
  set(CTE2020_HE1_K, getCTE2020_HE1_K());
  set(CTE2020_cumpleHE1_KLimite, at(CTE2020_HE1_K) <= at(CTE2020_HE1_KLimite));
}

// Writes out the K calculation as marked-up text from the same gathered envelope as
// getCTE2020_HE1_K, and throws on the same missing data. The figures are rounded for printing
// while the totals are kept in full precision, so the printed terms may not add up exactly to the
// printed totals.
std::string Proyecto::getCTE2020_HE1_K_justificacion() const {
  const EnvolventeK e = envolventeK(*this);
  const std::string S(kGreekS);
  const std::string sumaUA = S + "UA =" + S + "UA<sub size=6 rise=3>op</sub> + " + S +
                             "<greek>Y</greek>L<sub size=6 rise=3>pt</sub> + " + S + "UA<sub size=6 rise=3>h</sub>";
  const std::string sumaA = S + "A =" + S + "A<sub size=6 rise=3>op</sub> + " + S + "A<sub size=6 rise=3>H</sub>";
  const std::string ocho(8, ' ');

  double A = 0.0, UAop = 0.0, Aop = 0.0, PsiL = 0.0, UAh = 0.0, Ah = 0.0, UA = 0.0;
  // Each of the three lists starts with its heading as entry 0, which matters when their size is
  // used to tell whether anything was added.
  std::vector<std::string> opacos{sumaUA + "<br/>\n" + ocho + sumaA + "<br/>" + ocho + "\n" + ocho +
                                  "<br/><u>Listado elementos opacos de la envolvente en contacto con el aire "
                                  "exterior o con el terreno:</u> <br/>"};
  std::vector<std::string> puentes{"<br/><u>Listado puentes térmicos:</u> <br/>"};
  std::vector<std::string> huecos{"<br/><u>Listado huecos:</u> <br/>"};
  Formula fUAop(S + "UA<sub size=6 rise=3>op</sub>="), fAop(S + "A<sub size=6 rise=3>op</sub>=");
  Formula fPsiL("<greek>SY</greek>L<sub size=6 rise=3>pt</sub>=");
  Formula fUAh(S + "UA<sub size=6 rise=3>h</sub>="), fAh(S + "A<sub size=6 rise=3>h</sub>=");

  for (const OpacoK& o : e.opacos) {
    A += o.superficie;
    opacos.push_back(lineaUA(o.cerramiento->get(Cerramiento::nombreParaTabla), o.U, o.superficieNeta));
    // UA is added up on its own, in the order getCTE2020_HE1_K uses, besides the partial sums.
    // Floating-point sums depend on order, so adding the three partial sums instead could give a K
    // that differs in its last digits.
    UA += o.U * o.superficieNeta;
    UAop += o.U * o.superficieNeta;
    Aop += o.superficieNeta;
    fUAop.termino(f2(o.U) + " · " + f1(o.superficieNeta));
    fAop.termino(f1(o.superficieNeta));
    for (const PuenteK& pt : o.puentes) {
      puentes.push_back("<b>" + escapaMarcado(pt.puente->getOr(PuenteTermico::nombre, std::string())) + "</b> " +
                        f2(pt.psi) + " W/mK x " + f1(pt.longitud) + " m<br/>");
      // Each term shows psi and then length, like the bridge's own line above it, although the
      // product is written the other way round.
      fPsiL.termino(f2(pt.psi) + " · " + f1(pt.longitud));
      PsiL += pt.longitud * pt.psi;
      UA += pt.longitud * pt.psi;
    }
  }
  for (const HuecoK& h : e.huecos) {
    huecos.push_back(lineaUA(h.hueco->getOr(Hueco::nombre, std::string()), h.U, h.superficie));
    UA += h.superficie * h.U;
    UAh += h.superficie * h.U;
    Ah += h.superficie;
    fUAh.termino(f2(h.U) + " · " + f1(h.superficie));
    fAh.termino(f1(h.superficie));
  }
  // The divisor comes from sumaAreasK and not from the local A, so that a zero area ends in its
  // explained error and not in a division by zero.
  const double K = UA / sumaAreasK(*this, e);

  std::string texto = unidas(opacos) + "\n";
  texto += fUAop.linea(UAop) + fAop.linea(Aop);
  texto += unidas(puentes);
  // A size of 1 is the heading alone; in that case a sentence takes the place of a formula with no
  // terms.
  texto += puentes.size() > 1 ? fPsiL.linea(PsiL) : "No hay puentes térmicos.<br/>";
  texto += unidas(huecos);
  texto += fUAh.linea(UAh) + fAh.linea(Ah);
  texto += "<br/><br/>" + sumaUA + " = \n" + std::string(9, ' ') + f1(UAop) + " + " + f1(PsiL) + " + " + f1(UAh) +
           " = " + f1(UA) + "<br/>";
  texto += sumaA + " = " + f1(Aop) + " + " + f1(Ah) + " = " + f1(A) + "<br/>";
  texto += "<br/>K = <b>" + S + "UA / " + S + "A  = " + f2(K) + "</b>";
  return texto;
}

// The limit and the figure are stored before they are compared, and equality complies. The limit
// comes first, so a project without a programme fails before its openings are read.
void Proyecto::calculoCumple_CTE2020_HE1_controlSolarLimite() {
  set(CTE2020_HE1_controlSolarLimite, getCTE2020_HE1_controlSolarLimite());
  set(CTE2020_HE1_controlSolar, getCTE2020_HE1_controlSolar());
  set(CTE2020_cumpleHE1_controlSolar, at(CTE2020_HE1_controlSolar) <= at(CTE2020_HE1_controlSolarLimite));
}

double Proyecto::getCTE2020_HE1_controlSolarLimite() const { return esResidencial(*this) ? 2.0 : 4.0; }

double Proyecto::getCTE2020_HE1_controlSolar() const {
  const std::vector<Hueco*> lista = related(huecos);
  // With no openings there is no solar gain, whatever the floor area; returning here also spares
  // such a project the error for an area of 0.
  if (lista.empty()) return 0.0;
  // The project's threshold says whether shutters are lowered; the colour is each opening's.
  const bool conPersianas = !value(umbralActivacionProteccionSolar).isNull();
  double qsolSuma = 0.0;
  for (const Hueco* h : lista) {
    // With shutters the host works out the transmittance from the opening's U and the shutter's
    // colour, and the opening's summer solar factor is not used. The choice is made once for the
    // project, so all its openings take the same route.
    const double factor = conPersianas ? tarvo::host().transmitanciaTotalDeEnergiaSolarAcristalamientosConPersianas(
                                             h->Uhueco(), h->value(Hueco::colorPersiana))
                                       : h->factorSolarHuecoVerano();
    // A 2 m² opening with factor 0.3 and a July irradiation of 100 adds 60; alone in a project of
    // 100 m², it gives a solar control of 0.6.
    qsolSuma += factor * dato(*h, Hueco::superficie) * h->irradiacionSolarMesJulio();
  }
  const double area = dato(*this, superficie);
  if (area == 0.0) throw core::UserDataError("El dato «" + label(superficie) + "» es 0: no hay control solar que calcular");
  return qsolSuma / area;
}

// Openings are the sole contributors to this flag. Each one's check has to run before its flag is
// read, as in the U-limit check.
void Proyecto::calculoCumple_CTE2020_HE1_permeabilidadAire() {
  CombinacionResultados c;
  for (Hueco* h : related(huecos)) {
    h->calculoCumple_CTE2020_HE1_permeabilidadAire();
    c.annadir(h->value(Hueco::CTE2020_cumpleHE1_permeabilidadAire));
  }
  set(CTE2020_cumpleHE1_permeabilidadAire, c.resultado());
}

void Proyecto::calculoCumple_CTE2020_HE1_relacionCambioAire() {
  set(CTE2020_HE1_relacionCambioAireLimite, getCTE2020_HE1_relacionCambioAireLimite());
  set(CTE2020_HE1_relacionCambioAire, getCTE2020_HE1_relacionCambioAire(false));
  // A building under 120 m² complies whatever its figures.
  if (dato(*this, superficie) < 120.0) {
    set(CTE2020_cumpleHE1_relacionCambioAire, true);
    return;
  }
  // The first attempt uses the formula alone. A measured rate is brought in just when the formula
  // fails, so it can rescue a building but cannot spoil one that already complies.
  if (at(CTE2020_HE1_relacionCambioAire) <= at(CTE2020_HE1_relacionCambioAireLimite)) {
    set(CTE2020_cumpleHE1_relacionCambioAire, true);
    return;
  }
  set(CTE2020_HE1_relacionCambioAire, getCTE2020_HE1_relacionCambioAire(true));
  set(CTE2020_cumpleHE1_relacionCambioAire,
      at(CTE2020_HE1_relacionCambioAire) <= at(CTE2020_HE1_relacionCambioAireLimite));
}

// With `noCumplePorFormula` the measured rate is preferred to the formula. If it is missing or 0
// the formula is used again, and the second comparison in the check repeats the failure of the
// first.
double Proyecto::getCTE2020_HE1_relacionCambioAire(bool noCumplePorFormula) const {
  if (noCumplePorFormula) {
    const std::optional<double> medida = get(tasaRenovacionEstimadaMedida);
    if (medida && *medida != 0.0) return *medida;
  }
  const double V = volumen();
  if (V == 0.0)
    throw core::UserDataError("El volumen del proyecto es 0: revise los datos «" + label(superficie) + "» y «" +
                              label(alturaMediaLibre) + "»");
  const double Ao = superficieNetaEnvolventeAire();
  const double Ch = permeabilidadMediaHuecos();
  const double Ah = superficieHuecos();
  // The leakage of the opaque envelope and of the openings, per unit of volume. With Ao = 200, Ch
  // = 9, Ah = 20 and V = 500: 0.629 × (16 × 200 + 9 × 20) / 500 ≈ 4.25.
  return 0.629 * (kPermeabilidadOpacos * Ao + Ch * Ah) / V;
}

// A more compact building gets a stricter limit: 6 up to V/A = 2, 3 from V/A = 4, and a straight
// line between them, so V/A = 3 gives 6 + (3 − 6) × 1 / 2 = 4.5.
double Proyecto::getCTE2020_HE1_relacionCambioAireLimite() const {
  const double c = compacidad();
  if (c <= 2.0) return kValorCompacidad2;
  if (c >= 4.0) return kValorCompacidad4;
  return kValorCompacidad2 + (kValorCompacidad4 - kValorCompacidad2) * (c - 2.0) / 2.0;
}

// --- HS1 ---

void Proyecto::calculoCumple_CTE2020_HS1_condensacionesIntersticiales() {
  set(CTE2020_cumpleHS1_condensacionesIntersticiales, getCTE2020_HS1_condensacionesIntersticiales());
}

// It starts from true, so a project with no element against the air complies. It is not const
// because each element stores its own result on the way.
Value Proyecto::getCTE2020_HS1_condensacionesIntersticiales() {
  // The last element that fails or lacks data gives the project's value.
  Value aux = true;
  for (Cerramiento* c : related(cerramientos)) {
    // Elements against the ground are left out here, although K counts them.
    if (c->contacto() != ContactoCerramiento::Aire) continue;
    c->calculoCumple_CTE2020_HS1_condensacionesIntersticiales();
    const Cumplimiento r = cumplimientoDe(c->value(Cerramiento::CTE2020_cumpleHS1_condensacionesIntersticiales));
    // The order of the elements matters: a failure followed by one lacking data ends as lacking
    // data, and the reverse ends as false. Any other outcome leaves the value as it was.
    if (r == Cumplimiento::NoCumple) aux = false;
    if (r == Cumplimiento::FaltanDatos) aux = valorCumplimiento(Cumplimiento::FaltanDatos);
  }
  return aux;
}

}  // namespace model
