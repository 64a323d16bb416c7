// The maker's window measure as the openings' step 3 checks it against its set and finishes it, and
// what the glazing panel reads of the measure and its set.
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "addon/busqueda_catalogo.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "core/errors.hpp"
#include "model/conjuntos/cambios.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/models.hpp"

namespace addon {
namespace {

using model::MedidaMejora;

// The orientations a measure can act on: kOrientacionesGuardadas without "Todas".
constexpr std::size_t kOrientacionesConCasilla = kOrientacionesGuardadas.size() - 1;
constexpr std::size_t kTodas = kOrientacionesGuardadas.size() - 1;

// The model's orientation flags, in the order of kOrientacionesGuardadas.
constexpr std::array<const MedidaMejora::H::Bool*, kOrientacionesConCasilla> kCasillasOrientacion{
    &MedidaMejora::huecosNorteCheck, &MedidaMejora::huecosNECheck,  &MedidaMejora::huecosEsteCheck,
    &MedidaMejora::huecosSECheck,    &MedidaMejora::huecosSurCheck, &MedidaMejora::huecosSOCheck,
    &MedidaMejora::huecosOesteCheck, &MedidaMejora::huecosNOCheck,  &MedidaMejora::huecosLucernariosCheck};

// The opening's permeability choice that a known value goes with.
constexpr const char* kPermeabilidadConocida = "Valor conocido";

void exigeHueco(const MedidaFabricante& m, const char* operacion) {
  if (m.esAislamiento())
    throw core::InternalError(std::string("MedidaFabricante::") + operacion + ": " + m.repr() +
                              " is no window measure");
}

// The air permeability (m³/hm²) of the airtightness class `clase` as the catalogue gives it; none for
// no class, or a class the catalogue does not hold (the start-up names that one).
std::optional<double> permeabilidadDeClase(const std::optional<std::string>& clase) {
  if (!clase || clase->empty()) return std::nullopt;
  // The catalogue is the add-on state's; a measure written with none set has none to read.
  const EstadoComplemento* e = estadoFijado();
  if (!e) return std::nullopt;
  const CalidadHueco* c = calidadNombrada(e->listadoCalidadHuecos, *clase);
  if (!c) return std::nullopt;
  return c->permeabilidad;
}

// What the host's rating and the renovated building read of a window measure: the new glass's U and
// solar factor, the new frame's U, and the airtightness class's permeability as a known value, which
// each opening it renovates takes; none of either: no new one.
std::vector<model::ValorMiembro> valoresVidrioYMarco(const ProductoVidrio* vidrio, const ProductoMarco* marco,
                                                     std::optional<double> permeabilidad) {
  const auto real = [](auto x) { return core::Value(static_cast<double>(x)); };
  std::vector<model::ValorMiembro> r{{&MedidaMejora::propiedadesVidrioCheck, core::Value(vidrio != nullptr)},
                                     {&MedidaMejora::UvidrioRadio, core::Value(vidrio != nullptr)},
                                     {&MedidaMejora::nuevaUvidrio, vidrio ? real(vidrio->U) : core::Value()},
                                     {&MedidaMejora::nuevoFS, vidrio ? real(vidrio->FS) : core::Value()},
                                     {&MedidaMejora::propiedadesMarcoCheck, core::Value(marco != nullptr)},
                                     {&MedidaMejora::UmarcoRadio, core::Value(marco != nullptr)},
                                     {&MedidaMejora::nuevaUmarco, marco ? real(marco->U) : core::Value()},
                                     {&MedidaMejora::permeabilidadCheck, core::Value(permeabilidad.has_value())}};
  if (permeabilidad) {
    r.push_back({&MedidaMejora::permeabilidadChoice, core::Value(kPermeabilidadConocida)});
    r.push_back({&MedidaMejora::permeabilidadAire, real(*permeabilidad)});
  }
  return r;
}

std::vector<model::Hueco*> huecosDelConjunto(const model::ConjuntoMedidaMejora* conjunto) {
  if (conjunto == nullptr) return {};
  if (const ConjuntoComplemento* c = comoConjuntoComplemento(conjunto)) return c->huecos();
  const model::Proyecto* p = conjunto->parent(model::ConjuntoMedidaMejora::proyecto);
  if (!p || !p->holds(model::Proyecto::huecos)) return {};
  return p->related(model::Proyecto::huecos);
}

}  // namespace

std::vector<std::string_view> MedidaFabricante::orientacionesAfectadas() const {
  exigeHueco(*this, "orientacionesAfectadas");
  const bool todas = vidrioElegido(Orientacion::Todas) != nullptr;
  std::vector<std::string_view> r;
  for (std::size_t k = 0; k < kOrientacionesConCasilla; ++k)
    if (todas || vidrioElegido(addon::kOrientaciones[k]) != nullptr) r.push_back(kOrientacionesGuardadas[k]);
  return r;
}

MedidaFabricante::Repeticion MedidaFabricante::comprobarMMRepetida(const model::ConjuntoMedidaMejora& conjunto) const {
  const std::vector<std::string_view> propias = orientacionesAfectadas();
  if (!conjunto.holds(model::ConjuntoMedidaMejora::medidas)) return {};
  // The first orientation, in the stored order, that another measure shares.
  std::optional<std::size_t> primera;
  for (const MedidaMejora* m : conjunto.related(model::ConjuntoMedidaMejora::medidas)) {
    const MedidaFabricante* otra = comoMedidaFabricante(m);
    if (otra == nullptr || otra == this || otra->esAislamiento()) continue;
    for (std::string_view o : otra->orientacionesAfectadas()) {
      if (std::find(propias.begin(), propias.end(), o) == propias.end()) continue;
      const auto k = *orm::choiceOf<Orientacion>(o);
      if (!primera || indiceOrientacion(k) < *primera) primera = indiceOrientacion(k);
    }
  }
  if (!primera) return {};
  return {.ok = false, .afectado = std::string(kOrientacionesGuardadas[*primera])};
}

std::vector<std::string_view> MedidaFabricante::ponerDatosDeLasElecciones() {
  exigeHueco(*this, "ponerDatosDeLasElecciones");
  const std::vector<std::string_view> afectadas = orientacionesAfectadas();
  for (std::size_t k = 0; k < kOrientacionesConCasilla; ++k)
    set(*kCasillasOrientacion[k], std::find(afectadas.begin(), afectadas.end(), kOrientacionesGuardadas[k]) !=
                                      afectadas.end());
  ponerVidrioYMarco(afectadas);
  return afectadas;
}

std::vector<orm::Model*> MedidaFabricante::huecosQueCambia(const model::ConjuntoMedidaMejora& conjunto) const {
  exigeHueco(*this, "huecosQueCambia");
  const std::vector<model::Hueco*> huecos = huecosDelConjunto(&conjunto);
  return elementosSobreLosQueActua(std::vector<orm::Model*>(huecos.begin(), huecos.end()));
}

std::optional<MedidaFabricante::HuecoDejado> MedidaFabricante::huecoQueDeja(model::Hueco& hueco) const {
  exigeHueco(*this, "huecoQueDeja");
  if (!hueco.parent(model::Hueco::cerramiento)) return std::nullopt;
  std::optional<std::string> o = hueco.orientacion();
  if (!o) return std::nullopt;
  if (*o == "Techo") o = "Lucernarios";
  const std::optional<Orientacion> k = huecosTodasCheck() ? Orientacion::Todas : orm::choiceOf<Orientacion>(*o);
  if (!k) return std::nullopt;
  const ProductoVidrio* vidrio = vidrioElegido(*k);
  if (!vidrio) return std::nullopt;
  // A glass alone leaves the opening its own frame, as the host applies a measure without one.
  const ProductoMarco* marco = marcoElegido(*k);
  try {
    const double actual = hueco.Uhueco();
    const double conLaMedida =
        model::transmitanciaHueco(static_cast<double>(vidrio->U), marco ? static_cast<double>(marco->U) : hueco.Umarco(),
                                  hueco.at(model::Hueco::porcMarco));
    if (conLaMedida < actual) return std::nullopt;
    return HuecoDejado{&hueco, actual, conLaMedida};
  } catch (const core::UserDataError&) {
    return std::nullopt;
  }
}

std::vector<MedidaFabricante::HuecoDejado> MedidaFabricante::huecosQueDeja(
    const model::ConjuntoMedidaMejora& conjunto) const {
  exigeHueco(*this, "huecosQueDeja");
  std::vector<HuecoDejado> r;
  for (model::Hueco* h : huecosDelConjunto(&conjunto))
    if (model::conjuntos::registroActuaSobre(*this, *h))
      if (std::optional<HuecoDejado> d = huecoQueDeja(*h)) r.push_back(*d);
  return r;
}

void MedidaFabricante::OnGuardarMedidaMejora() {
  exigeHueco(*this, "OnGuardarMedidaMejora");
  // The flags the record ticks decide which openings it changes.
  ponerDatosDeLasElecciones();
  const model::ConjuntoMedidaMejora* conjunto = parent(MedidaMejora::conjunto);
  ponerElementos(conjunto ? huecosQueCambia(*conjunto) : std::vector<orm::Model*>{});
}

void MedidaFabricante::ponerVidrioYMarco(const std::vector<std::string_view>& afectadas) {
  // The one glass, and the one frame, of every orientation the measure acts on ("Todas" gives them
  // all); none where the orientations differ or none was chosen.
  const auto unico = [&](auto elegido) -> decltype(elegido(Orientacion::Todas)) {
    if (huecosTodasCheck()) return elegido(Orientacion::Todas);
    decltype(elegido(Orientacion::Todas)) r = nullptr;
    for (std::string_view o : afectadas) {
      const auto p = elegido(*orm::choiceOf<Orientacion>(o));
      if (!p || (r && p != r)) return nullptr;
      r = p;
    }
    return r;
  };
  const ProductoVidrio* vidrio = unico([this](Orientacion o) { return vidrioElegido(o); });
  const ProductoMarco* marco = unico([this](Orientacion o) { return marcoElegido(o); });
  // The class's permeability where every orientation has the same one.
  std::optional<double> permeabilidad;
  if (huecosTodasCheck()) {
    permeabilidad = permeabilidadDeClase(eleccion(Orientacion::Todas).estanqueidad);
  } else {
    for (std::size_t i = 0; i < afectadas.size(); ++i) {
      const std::optional<double> p =
          permeabilidadDeClase(eleccion(*orm::choiceOf<Orientacion>(afectadas[i])).estanqueidad);
      if (i == 0) permeabilidad = p;
      if (!p || p != permeabilidad) {
        permeabilidad.reset();
        break;
      }
    }
  }
  for (const auto& [miembro, valor] : valoresVidrioYMarco(vidrio, marco, permeabilidad)) set(*miembro, valor);
}

core::List MedidaFabricante::registrosTarvo() const {
  if (esAislamiento() || huecosTodasCheck()) return MedidaMejora::registrosTarvo();
  // The orientations the measure ticks, grouped by the glass, frame and airtightness permeability
  // chosen for them (the same records: products have no equality of their own), each group where
  // its first orientation stands in the stored order.
  struct Grupo {
    const ProductoVidrio* vidrio;
    const ProductoMarco* marco;
    std::optional<double> permeabilidad;
    std::array<bool, kOrientacionesConCasilla> orientaciones{};
  };
  std::vector<Grupo> grupos;
  for (std::size_t k = 0; k < kOrientacionesConCasilla; ++k) {
    if (!getOr(*kCasillasOrientacion[k], false)) continue;
    const ProductoVidrio* vidrio = vidrioElegido(addon::kOrientaciones[k]);
    const ProductoMarco* marco = marcoElegido(addon::kOrientaciones[k]);
    const std::optional<double> permeabilidad = permeabilidadDeClase(eleccion(addon::kOrientaciones[k]).estanqueidad);
    auto g = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo& x) {
      return x.vidrio == vidrio && x.marco == marco && x.permeabilidad == permeabilidad;
    });
    if (g == grupos.end())
      g = grupos.insert(grupos.end(), Grupo{.vidrio = vidrio, .marco = marco, .permeabilidad = permeabilidad});
    g->orientaciones[k] = true;
  }
  // One glass, frame and class for all: the measure's own members hold them (ponerVidrioYMarco).
  if (grupos.size() <= 1) return MedidaMejora::registrosTarvo();
  core::List registros;
  for (const Grupo& g : grupos) {
    std::vector<model::ValorMiembro> enLugarDe = valoresVidrioYMarco(g.vidrio, g.marco, g.permeabilidad);
    for (std::size_t k = 0; k < kOrientacionesConCasilla; ++k)
      enLugarDe.emplace_back(kCasillasOrientacion[k], core::Value(g.orientaciones[k]));
    registros.push_back(exportarAAplicacionTarvoHueco(enLugarDe));
  }
  return registros;
}

void MedidaFabricante::calcularInversionHuecos() {
  // The openings of its set's project the measure changes, as what the set changes says.
  const model::ConjuntoMedidaMejora* conjunto = parent(MedidaMejora::conjunto);
  if (!conjunto) return;
  const bool todas = huecosTodasCheck();
  double total = 0.0;
  for (const model::Hueco* h : conjunto->cambios()->huecosDe(*this)) {
    std::optional<std::string> o = h->orientacion();
    if (!o) return;
    if (*o == "Techo") o = "Lucernarios";
    const std::optional<Orientacion> k = todas ? Orientacion::Todas : orm::choiceOf<Orientacion>(*o);
    if (!k) return;
    const std::optional<double> precio = precioVidrioMarco(vidrioElegido(*k), marcoElegido(*k));
    if (!precio) return;
    total += *precio * h->at(model::Hueco::superficie);
  }
  set(MedidaMejora::inversion, total);
}

bool MedidaFabricante::huecosTodasCheck() const {
  exigeHueco(*this, "huecosTodasCheck");
  return vidrioElegido(Orientacion::Todas) != nullptr;
}

DiccInterfaz MedidaFabricante::getDiccInterfaz() const {
  exigeHueco(*this, "getDiccInterfaz");
  // The orientations it has a glass for count as well as those its flags tick.
  const std::vector<std::string_view> afectadas = orientacionesAfectadas();
  const auto afecta = [&](std::size_t k) {
    return getOr(*kCasillasOrientacion[k], false) ||
           std::find(afectadas.begin(), afectadas.end(), kOrientacionesGuardadas[k]) != afectadas.end();
  };
  DiccInterfaz r;
  for (const Orientacion o : addon::kOrientaciones) {
    const std::size_t k = indiceOrientacion(o);
    Eleccion e = eleccion(o);
    r[std::string(kOrientacionesGuardadas[k])] = {.vidrioSeleccionado = e.vidrio,
                                                   .marcoSeleccionado = e.marco,
                                                   .estanqueidad = e.estanqueidad.value_or(std::string()),
                                                   .modificada = k == kTodas ? huecosTodasCheck() : afecta(k)};
  }
  return r;
}

std::vector<std::string> ConjuntoComplemento::controlMMHuecos() const {
  std::vector<std::string> cubiertas;
  for (const MedidaMejora* m : medidasConjuntoHuecos()) {
    if (const MedidaFabricante* f = comoMedidaFabricante(m)) {
      for (std::string_view o : f->orientacionesAfectadas()) cubiertas.emplace_back(o);
      continue;
    }
    for (std::size_t k = 0; k < kOrientacionesConCasilla; ++k)
      if (m->getOr(*kCasillasOrientacion[k], false)) cubiertas.emplace_back(kOrientacionesGuardadas[k]);
  }
  std::vector<std::string> r;
  for (std::string& o : getListadoOrientacionesHuecosEdificio(*this))
    if (std::find(cubiertas.begin(), cubiertas.end(), o) == cubiertas.end()) r.push_back(std::move(o));
  return r;
}

std::optional<double> ConjuntoComplemento::calculoUHueco(double Uvidrio, double Umarco, std::optional<double> porcMarco,
                                                         std::string_view) const {
  if (!porcMarco) return std::nullopt;
  return model::transmitanciaHueco(Uvidrio, Umarco, *porcMarco);
}

}  // namespace addon
