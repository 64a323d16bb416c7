// The owner of a project's energy savings and the owner's representative.
#include "caes/propietario.hpp"

#include <algorithm>
#include <array>

#include "core/errors.hpp"
#include "core/json.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"

namespace caes {

using core::Value;
using orm::CharField;

namespace {

// Both schemas build their text columns here: the owner's calls pass true for `obligatorio`, the
// representative's pass false.
CharField texto(const char* etiqueta, int longitud, bool obligatorio) {
  return CharField{.verbose_name = etiqueta, .max_length = longitud, .required = obligatorio};
}

}  // namespace

// The link to the project is one to one, and its related name is the handle
// leerPropietarioGuardado looks through to see whether the project already has an owner.
void PropietarioAhorro::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(proyecto, orm::OneToOneField{.model = "Proyecto", .related_name = model::Proyecto::propietarioAhorro})
      .field(nombreYApellidos, texto("Nombre y apellidos o razón social", 100, true))
      .field(nif, texto("NIF/NIE", 9, true))
      .field(direccion, texto("Dirección", 200, true))
      .field(localidad, texto("Localidad", 200, true))
      .field(codigoPostal, texto("Código Postal", 5, true))
      // The province is labelled as the user knows it, not "Dirección" a second time.
      .field(provincia, texto("Provincia", 200, true))
      .field(telefono, texto("Teléfono", 200, true))
      .field(email, texto("Correo electrónico", 200, true))
      .field(titularCuentaBancaria, texto("Titular de la cuenta", 100, true))
      .field(Iban, texto("IBAN", 200, true));
  // The other end of the link that RepresentanteAhorro::schema declares with this handle as its
  // related name; the two must stay paired.
  b.related(representante);
  // Worked out from the address fields by direccionUnida, so it is not in kCamposPropietario and
  // is never saved.
  b.computed(direccionCompleta, &PropietarioAhorro::direccionUnida);
  b.operations({"get_dict_datos"});
}

// The separators stay whatever is missing: "A", "28040" and "Madrid" with no province give "A,
// 28040, Madrid ()".
std::string PropietarioAhorro::direccionUnida() const {
  return getOr(direccion, "") + ", " + getOr(codigoPostal, "") + ", " + getOr(localidad, "") + " (" +
         getOr(provincia, "") + ")";
}

// "direccion" carries the joined text, not the field of that name, so it is a text even when the
// owner has no address at all. Town, postal code and province appear only inside it.
Value PropietarioAhorro::get_dict_datos() const {
  return Value::makeDict({{"nombreYApellidos", value(nombreYApellidos)},
                          {"nif", value(nif)},
                          {"direccion", direccionUnida()},
                          {"telefono", value(telefono)},
                          {"email", value(email)}});
}

// The limits are not the owner's: a nif may take 100 characters here against 9 there, and e-mail
// and telephone 250 against 200.
void RepresentanteAhorro::schema(orm::ClassBuilder& b) {
  b.registry()
      .field(nombreYApellidos, texto("Nombre y apellidos o razón social", 100, false))
      .field(nif, texto("NIF/NIE", 100, false))
      .field(direccion, texto("Dirección", 200, false))
      .field(email, texto("Correo electrónico", 250, false))
      .field(telefono, texto("Teléfono", 250, false))
      .link(propietarioAhorro,
            orm::OneToOneField{.model = "PropietarioAhorro", .related_name = PropietarioAhorro::representante});
  b.operations({"get_dict_datos"});
}

// Same keys as the owner's dictionary, but the address is a single field here and goes out as it
// stands, null when unset.
Value RepresentanteAhorro::get_dict_datos() const {
  return Value::makeDict({{"nombreYApellidos", value(nombreYApellidos)},
                          {"nif", value(nif)},
                          {"direccion", value(direccion)},
                          {"telefono", value(telefono)},
                          {"email", value(email)}});
}

namespace {

// Both what is written and what is accepted back. A text field added to the schema but not here
// would be left out of the saved text, and an entry naming it would be refused.
constexpr std::array<const PropietarioAhorro::H::Text*, 10> kCamposPropietario{
    &PropietarioAhorro::nombreYApellidos, &PropietarioAhorro::nif,      &PropietarioAhorro::direccion,
    &PropietarioAhorro::localidad,        &PropietarioAhorro::codigoPostal, &PropietarioAhorro::provincia,
    &PropietarioAhorro::telefono,         &PropietarioAhorro::email,     &PropietarioAhorro::titularCuentaBancaria,
    &PropietarioAhorro::Iban};
// The link to the owner is left out: in the saved text it is told by nesting, and
// leerPropietarioGuardado sets it again.
constexpr std::array<const RepresentanteAhorro::H::Text*, 5> kCamposRepresentante{
    &RepresentanteAhorro::nombreYApellidos, &RepresentanteAhorro::nif, &RepresentanteAhorro::direccion,
    &RepresentanteAhorro::email, &RepresentanteAhorro::telefono};
// Must differ from every name in kCamposPropietario, as it shares the owner's object with them.
constexpr std::string_view kClaveRepresentante = "representante";

// An unset field gives no key rather than a null, which valoresGuardados would refuse as no text.
template <class R, std::size_t N>
core::Json camposGuardados(const R& r, const std::array<const typename R::H::Text*, N>& campos) {
  core::Json j = core::Json::object();
  for (const auto* h : campos)
    if (const auto v = r.get(*h)) j[std::string(h->name())] = *v;
  return j;
}

// Never returns, so callers go straight on after a failed check.
[[noreturn]] void entradaMala(const std::string& motivo) {
  throw core::FileError("La información del propietario del ahorro guardada en el proyecto no es válida: " + motivo,
                        std::string(kInformacionPropietario));
}

// The named values of one record from its object, every key one of `campos` and every value a text.
template <class R, std::size_t N>
orm::Kwargs valoresGuardados(const core::Json& j, const std::array<const typename R::H::Text*, N>& campos,
                             std::string_view omitida = {}) {
  // Comes before the loop, which needs keys. It also covers the nested object: a "representante"
  // that is null or a list is refused here.
  if (!j.is_object()) entradaMala("no es un objeto JSON");
  orm::Kwargs kw;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string clave = it.key();
    // The representative's object is neither a field of the owner nor a text, so it would fail
    // both checks below; leerPropietarioGuardado reads it separately.
    if (clave == omitida) continue;
    // One unknown key refuses the whole entry instead of being dropped.
    if (std::none_of(campos.begin(), campos.end(), [&clave](const auto* c) { return c->name() == clave; }))
      entradaMala("no tiene el dato «" + clave + "»");
    // No conversion is tried: a postal code saved as the number 28040 is refused, "28040" is
    // taken.
    if (!it->is_string()) entradaMala("el dato «" + clave + "» no es un texto");
    kw.emplace_back(clave, Value(it->template get<std::string>()));
  }
  // An empty object gives an empty list. Lengths and required fields are not looked at here.
  return kw;
}

// The text of the project's entry of that name, the newest when there are several.
std::optional<std::string> textoDeEntrada(const model::Proyecto& proyecto) {
  if (!proyecto.holds(model::Proyecto::informacionExtra)) return std::nullopt;
  const auto entradas = proyecto.related(model::Proyecto::informacionExtra);
  // Walked from the end, so the last entry of that name wins and earlier ones are never examined.
  for (auto it = entradas.rbegin(); it != entradas.rend(); ++it) {
    if ((*it)->getOr(model::InformacionExtra::nombre, "") != kInformacionPropietario) continue;
    const Value v = (*it)->value(model::InformacionExtra::informacion);
    // A last entry that is no text is an error; the search does not fall back to an earlier one.
    if (!v.isText()) entradaMala("no es un texto");
    return v.text();
  }
  return std::nullopt;
}

}  // namespace

std::string textoPropietarioGuardado(const PropietarioAhorro& propietario) {
  core::Json j = camposGuardados(propietario, kCamposPropietario);
  // A representative with nothing set still writes an empty object, so that reading the text gives
  // back a representative and not none.
  if (const RepresentanteAhorro* r = propietario.related(PropietarioAhorro::representante))
    j[std::string(kClaveRepresentante)] = camposGuardados(*r, kCamposRepresentante);
  return j.dump(-1, ' ', true);
}

PropietarioAhorro* leerPropietarioGuardado(model::Proyecto& proyecto) {
  // An owner already there wins, and the entry is not even read, so a malformed one raises nothing
  // in that case.
  if (auto* ya = dynamic_cast<PropietarioAhorro*>(proyecto.related(model::Proyecto::propietarioAhorro))) return ya;
  const std::optional<std::string> texto = textoDeEntrada(proyecto);
  if (!texto) return nullptr;
  std::string problema;
  const core::Json j = core::parseJsonDeFuera(*texto, &problema);
  if (j.is_discarded()) entradaMala(problema);
  // Every value is checked before any record is made.
  orm::Kwargs dePropietario = valoresGuardados<PropietarioAhorro>(j, kCamposPropietario, kClaveRepresentante);
  // Empty optional means no "representante" key; an empty list inside it means an empty object,
  // which still makes a representative.
  std::optional<orm::Kwargs> deRepresentante;
  // The lookup relies on the call above having established that `j` is an object.
  if (const auto it = j.find(kClaveRepresentante); it != j.end())
    deRepresentante = valoresGuardados<RepresentanteAhorro>(*it, kCamposRepresentante);
  // From here on no check of the entry is left to fail, so a bad representative has already thrown
  // before the owner exists.
  auto* propietario = orm::make<PropietarioAhorro>(std::move(dePropietario));
  propietario->set(PropietarioAhorro::proyecto, &proyecto);
  if (deRepresentante) {
    auto* representante = orm::make<RepresentanteAhorro>(std::move(*deRepresentante));
    // The link is held on the representative's side, so it can only be set once the owner has been
    // made.
    representante->set(RepresentanteAhorro::propietarioAhorro, propietario);
  }
  return propietario;
}

// Stores the text as given: nothing here checks that leerPropietarioGuardado would accept it.
void ponerPropietarioGuardado(Value& diccInformacionExtra, const std::string& texto) {
  // The host keeps its texts as bytes; the entry's text is ASCII.
  diccInformacionExtra.dict().set(Value::bytes(std::string(kInformacionPropietario)), Value::bytes(texto));
}

namespace {

// Keys come from the field handles, not from literals, so a sample follows a renamed field. Unlike
// textoPropietarioGuardado, it needs no records and always writes a representative.
std::string textoDe(std::initializer_list<std::pair<const PropietarioAhorro::H::Text*, const char*>> propietario,
                    std::initializer_list<std::pair<const RepresentanteAhorro::H::Text*, const char*>> representante) {
  core::Json j = core::Json::object();
  for (const auto& [h, v] : propietario) j[std::string(h->name())] = v;
  core::Json r = core::Json::object();
  for (const auto& [h, v] : representante) r[std::string(h->name())] = v;
  j[std::string(kClaveRepresentante)] = r;
  // Same form as textoPropietarioGuardado, so accented sample values end up as ASCII too.
  return j.dump(-1, ' ', true);
}

}  // namespace

// Gives every field of both lists. The representative's address is written in the form
// direccionUnida produces, since that record has one field for all of it.
std::string propietarioMuestraVivienda() {
  using P = PropietarioAhorro;
  using R = RepresentanteAhorro;
  return textoDe({{&P::nombreYApellidos, "Marta Gómez Ruiz"},
                  {&P::nif, "00000000T"},
                  {&P::direccion, "Calle de los Olivos, 12"},
                  {&P::localidad, "Madrid"},
                  {&P::codigoPostal, "28040"},
                  {&P::provincia, "Madrid"},
                  {&P::telefono, "600000001"},
                  {&P::email, "marta.gomez@correo.example"},
                  {&P::titularCuentaBancaria, "Marta Gómez Ruiz"},
                  {&P::Iban, "ES0000000000000000000000"}},
                 {{&R::nombreYApellidos, "Jorge Gómez Ruiz"},
                  {&R::nif, "00000001R"},
                  {&R::direccion, "Calle de los Olivos, 12, 28040, Madrid (Madrid)"},
                  {&R::email, "jorge.gomez@correo.example"},
                  {&R::telefono, "600000002"}});
}

// Same fields for a company: its name goes in nombreYApellidos, and its tax identifier fills
// exactly the 9 characters nif allows.
std::string propietarioMuestraTerciario() {
  using P = PropietarioAhorro;
  using R = RepresentanteAhorro;
  return textoDe({{&P::nombreYApellidos, "Oficinas del Ebro, S.L."},
                  {&P::nif, "B00000000"},
                  {&P::direccion, "Paseo de la Ribera, 4"},
                  {&P::localidad, "Zaragoza"},
                  {&P::codigoPostal, "50001"},
                  {&P::provincia, "Zaragoza"},
                  {&P::telefono, "976000000"},
                  {&P::email, "administracion@oficinasdelebro.example"},
                  {&P::titularCuentaBancaria, "Oficinas del Ebro, S.L."},
                  {&P::Iban, "ES0000000000000000000000"}},
                 {{&R::nombreYApellidos, "Lucía Pardo Sanz"},
                  {&R::nif, "00000002W"},
                  {&R::direccion, "Paseo de la Ribera, 4, 50001, Zaragoza (Zaragoza)"},
                  {&R::email, "gerencia@oficinasdelebro.example"},
                  {&R::telefono, "976000001"}});
}

}  // namespace caes
