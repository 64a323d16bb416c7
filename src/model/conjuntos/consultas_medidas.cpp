// A set's measures by kind (the measure's class or one derived from it) and, among its insulation
// measures, by the element family they insulate; the elements a measure changes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/conjuntos/cambios.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"

namespace model {
namespace {

// The first of the set's measures of the kind `clase`, or null.
MedidaMejora* primeraDeClase(const ConjuntoMedidaMejora& conjunto, ClaseMedida clase) {
  // The scan follows the relation's own order and stops at the first match, so of several measures
  // of one kind only the earliest is returned.
  for (MedidaMejora* medida : conjunto.related(ConjuntoMedidaMejora::medidas))
    if (medida->claseMedida() == clase) return medida;
  return nullptr;
}

// The first insulation measure whose flag for an element family is set, or null.
MedidaMejora* primeraQueAisla(const ConjuntoMedidaMejora& conjunto, const MedidaMejora::H::Bool& familia) {
  // Kept in a local because the listing returns a new vector on each call: begin() and end() must
  // come from the same one.
  const std::vector<MedidaMejora*> aislamientos = conjunto.listado_medidasMejora_aislamiento();
  // A flag with no value counts as not set. With a first measure flagged only for floors and a
  // second for façades, a search by aislaFachada skips the first and returns the second.
  auto it = std::find_if(aislamientos.begin(), aislamientos.end(),
                         [&](const MedidaMejora* m) { return m->getOr(familia, false); });
  // The pointer is copied out of the local vector and points to the set's own record, so it
  // outlives the list.
  return it == aislamientos.end() ? nullptr : *it;
}

}  // namespace

std::vector<MedidaMejora*> ConjuntoMedidaMejora::listado_medidasMejora_aislamiento() const {
  return conjuntos::medidasDeClase(*this, ClaseMedida::Aislamiento);
}
std::vector<MedidaMejora*> ConjuntoMedidaMejora::listado_medidasMejora_Hueco() const {
  return conjuntos::medidasDeClase(*this, ClaseMedida::Hueco);
}
std::vector<MedidaMejora*> ConjuntoMedidaMejora::listado_medidasMejora_PT() const {
  return conjuntos::medidasDeClase(*this, ClaseMedida::PuentesTermicos);
}
std::vector<MedidaMejoraInstalaciones*> ConjuntoMedidaMejora::listado_medidasMejora_instalaciones() const {
  std::vector<MedidaMejoraInstalaciones*> out;
  // The cast is unchecked: it holds only while each class that reports ClaseMedida::Instalaciones
  // is MedidaMejoraInstalaciones or derives from it.
  for (MedidaMejora* m : conjuntos::medidasDeClase(*this, ClaseMedida::Instalaciones))
    out.push_back(static_cast<MedidaMejoraInstalaciones*>(m));
  return out;
}

bool ConjuntoMedidaMejora::tiene_medida_aislamiento() const {
  return primeraDeClase(*this, ClaseMedida::Aislamiento) != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento() const { return tiene_medida_aislamiento(); }
bool ConjuntoMedidaMejora::tiene_medidaMejora_huecos() const {
  return primeraDeClase(*this, ClaseMedida::Hueco) != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_PT() const {
  return primeraDeClase(*this, ClaseMedida::PuentesTermicos) != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_instalaciones() const {
  // Asks the getter rather than repeating the search, so a true answer means the getter gives a
  // measure.
  return get_medidaMejora_instalaciones() != nullptr;
}
// The group's export writes this one measure into its installations entry, and an empty entry when
// the result is null.
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_instalaciones() const {
  return primeraDeClase(*this, ClaseMedida::Instalaciones);
}

// One measure may carry several family flags, so this getter and its siblings can return the same
// record: flagged for façade and roof, it answers both.
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_aislamiento_fachada() const {
  return primeraQueAisla(*this, MedidaMejora::aislaFachada);
}
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_aislamiento_cubierta() const {
  return primeraQueAisla(*this, MedidaMejora::aislaCubierta);
}
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_aislamiento_suelo() const {
  return primeraQueAisla(*this, MedidaMejora::aislaSuelo);
}
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_aislamiento_particionInterior_vertical() const {
  return primeraQueAisla(*this, MedidaMejora::aislaVertical);
}
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_aislamiento_particionInterior_horizontalSuperior() const {
  return primeraQueAisla(*this, MedidaMejora::aislaHorizontalSuperior);
}
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_aislamiento_particionInterior_horizontalInferior() const {
  return primeraQueAisla(*this, MedidaMejora::aislaHorizontalInferior);
}

bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_fachada() const {
  return get_medidaMejora_aislamiento_fachada() != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_cubierta() const {
  return get_medidaMejora_aislamiento_cubierta() != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_suelo() const {
  return get_medidaMejora_aislamiento_suelo() != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_particionInterior_vertical() const {
  return get_medidaMejora_aislamiento_particionInterior_vertical() != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_particionInterior_horizontalSuperior() const {
  return get_medidaMejora_aislamiento_particionInterior_horizontalSuperior() != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_particionInterior_horizontalInferior() const {
  return get_medidaMejora_aislamiento_particionInterior_horizontalInferior() != nullptr;
}

namespace {

// The element families an insulation record's flags stand for: a family is its kind and, for the
// interior partitions, what they touch.
struct FamiliaAislada {
  // Points to the field's descriptor, not to a value: the flag is read on a given measure through
  // getOr.
  const MedidaMejora::H::Bool* aisla;
  TipoCerramiento tipo;
  // Empty means that the contact is not compared, as for façades, roofs and floors.
  std::optional<ContactoCerramiento> contacto;
};
// The position of a row is also its bit number in banderasDelRegistro, so moving or inserting rows
// changes the masks it returns.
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

// Shared by both cambiaElemento overloads; E selects the matching rehabilita. A set without
// measures answers true for whatever element it is asked about, and its changes are not computed
// here.
template <class E>
bool cambiaElementoDe(const ConjuntoMedidaMejora& conjunto, const E& elemento) {
  // A set holding no measure record of its own has its host group's records alone.
  if (conjunto.related(ConjuntoMedidaMejora::medidas).empty()) return true;
  return conjunto.cambios()->rehabilita(elemento);
}

}  // namespace

namespace conjuntos {

// Each flag is paired with the exact text that Hueco::orientacion() must give for it to apply. Row
// order fixes the bit numbers in banderasDelRegistro, as with the insulation families.
const std::array<OrientacionMarcada, 9> kOrientacionesMarcadas{{
    {&MedidaMejora::huecosNorteCheck, "Norte"},
    {&MedidaMejora::huecosNOCheck, "NO"},
    {&MedidaMejora::huecosNECheck, "NE"},
    {&MedidaMejora::huecosSurCheck, "Sur"},
    {&MedidaMejora::huecosSOCheck, "SO"},
    {&MedidaMejora::huecosSECheck, "SE"},
    {&MedidaMejora::huecosOesteCheck, "Oeste"},
    {&MedidaMejora::huecosEsteCheck, "Este"},
    {&MedidaMejora::huecosLucernariosCheck, "Techo"},
}};

bool registroActuaSobre(const MedidaMejora& medida, const Cerramiento& elemento) {
  if (medida.claseMedida() != ClaseMedida::Aislamiento) return false;
  const std::optional<TipoCerramiento> tipo = elemento.tipoElemento();
  const std::optional<ContactoCerramiento> contacto = elemento.contacto();
  // Has to come before the loop: the façade row compares no contact, so a façade touching a
  // building would otherwise match aislaFachada.
  if (tipo == TipoCerramiento::Fachada && contacto == ContactoCerramiento::Edificio) return false;
  // An element without a type matches no row, since an empty optional equals no kind. With only
  // aislaVertical set, an interior partition matches when its contact is Vertical and fails when
  // it is HorizontalSuperior. Testing f.contacto first matters: compared directly, an empty one
  // would equal only an element that has no contact.
  for (const FamiliaAislada& f : kFamiliasAisladas)
    if (medida.getOr(*f.aisla, false) && tipo == f.tipo && (!f.contacto || contacto == f.contacto)) return true;
  return false;
}

bool registroActuaSobre(const MedidaMejora& medida, const Hueco& hueco) {
  if (medida.claseMedida() != ClaseMedida::Hueco) return false;
  // An opening in no element faces nowhere.
  if (hueco.esTodoMarco() || !hueco.parent(Hueco::cerramiento)) return false;
  const std::optional<std::string> orientacion = hueco.orientacion();
  // The loop dereferences the orientation, so an empty one has to leave here.
  if (!orientacion) return false;
  // An opening facing "SO" is acted on only if huecosSOCheck is set; a flag for "Sur" does not
  // cover it.
  for (const OrientacionMarcada& o : kOrientacionesMarcadas)
    if (medida.getOr(*o.check, false) && *orientacion == o.orientacion) return true;
  return false;
}

}  // namespace conjuntos

// Packs the flags into one number, bit i for row i of the table of the measure's kind. Insulation
// of façade and floor gives 1 + 4 = 5, while 5 in an opening measure means Norte and NE, so masks
// compare only between measures of the same kind. Other kinds give 0, as does a measure with no
// flag set.
std::uint32_t MedidaMejora::banderasDelRegistro() const {
  std::uint32_t r = 0;
  const auto marca = [&](const MedidaMejora::H::Bool& bandera, std::size_t i) {
    // The one is 32 bits wide and unsigned, so a table can have at most 32 rows before the shift
    // is undefined; the longest here has nine, with 256 as its highest bit.
    if (getOr(bandera, false)) r |= std::uint32_t{1} << i;
  };
  // Each kind declares its own flags.
  if (claseMedida() == ClaseMedida::Aislamiento)
    for (std::size_t i = 0; i < std::size(kFamiliasAisladas); ++i) marca(*kFamiliasAisladas[i].aisla, i);
  if (claseMedida() == ClaseMedida::Hueco)
    for (std::size_t i = 0; i < conjuntos::kOrientacionesMarcadas.size(); ++i)
      marca(*conjuntos::kOrientacionesMarcadas[i].check, i);
  return r;
}

// The answer comes from the set as a whole, through its changes, whereas registroActuaSobre judges
// a single measure.
bool ConjuntoMedidaMejora::cambiaElemento(const Cerramiento& elemento) const {
  return cambiaElementoDe(*this, elemento);
}

bool ConjuntoMedidaMejora::cambiaElemento(const Hueco& hueco) const { return cambiaElementoDe(*this, hueco); }

}  // namespace model
