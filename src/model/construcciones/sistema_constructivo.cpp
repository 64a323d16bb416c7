// The layered construction of a project: declaration, thermal properties and layers.
#include "model/construcciones/sistema_constructivo.hpp"

#include <cmath>

#include "core/errors.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

using namespace orm;

// Declares the layered construction to the object model and computes its transmittance, mass and
// material list from its layers. A layer is a pair kept at the same index in two arrays, a
// material attribute and a thickness field, and it counts as set when its material is not null.
// The calculations visit the set layers through porCapa and stop with a user error naming the
// construction as soon as a value is missing. The generic machinery reaches the same calculations
// through the computed attributes registered here, so both routes give one result.
void SistemaConstructivo::schema(ClassBuilder& b) {
  // The first layer is what makes a construction: its material is mandatory and its thickness
  // required; later layers are optional, their thicknesses checked only where a material is set.
  b.registry()
      .setting(orm::setting::listaAtributosObligatorios,
               Value::makeList({std::string(SistemaConstructivo::material1.name())}))
      // Elements that use a construction are not its to copy.
      .setting(orm::setting::duplicarDescendientes, false)
      .computed(Calculado::U, [](const Model& s) { return static_cast<const SistemaConstructivo&>(s).U(); })
      .computed(Calculado::masaM2, [](const Model& s) { return static_cast<const SistemaConstructivo&>(s).masaM2(); })
      .computed(Calculado::materiales,
                [](const Model& s) { return static_cast<const SistemaConstructivo&>(s).materiales(); })
      .link(SistemaConstructivo::proyecto,
            ForeignKey{.model = "Proyecto", .related_name = Proyecto::sistemasConstructivos})
      .field(SistemaConstructivo::nombre,
             CharField{.val = "Sistema Construtivo", .verbose_name = "Nombre", .required = true, .unico = false});
  // Index k is layer k + 1 in names and labels: k = 0 declares `material1` and `espesorMaterial1`,
  // labelled "Espesor Material 1(m)". Only that first thickness is required by its field.
  for (std::size_t k = 0; k < materialesCapa.size(); ++k) {
    b.attribute(*materialesCapa[k]);
    b.field(*espesoresMaterial[k], FloatField{.verbose_name = "Espesor Material " + std::to_string(k + 1) + "(m)",
                                              .minNoPuedeSerIgual = 0.0,
                                              .required = k == 0});
    // Later layers get their check from a hook, because whether the thickness is required depends
    // on the layer's material at that moment. `k` is captured by value, since the hook is called
    // after the loop has ended.
    if (k > 0)
      b.hook(*espesoresMaterial[k],
             [k](const Model& s) { return static_cast<const SistemaConstructivo&>(s).validadorEspesor(k); });
  }
  // The host composition a construction read from the host's project came from.
  b.attribute(datosOriginalTarvo);
  b.related(SistemaConstructivo::cerramientos);
  b.related(SistemaConstructivo::particionInteriorVertical);
}

// Runs after the base has applied the initial values, so the nulls written here replace any
// material passed among them.
SistemaConstructivo::SistemaConstructivo(Init init) : Record(std::move(init)) {
  for (const H::Any* material : materialesCapa) set(*material, Value());
}

namespace {

// These carry their Spanish article because noCalculable puts them straight into "No se puede
// calcular … del sistema constructivo".
constexpr std::string_view kU = "la U";
constexpr std::string_view kMasa = "la masa por metro cuadrado";

// Calls `f` with the index and material of each set layer, in order. Empty layers are skipped but
// not renumbered: with layers 1 and 3 set, `f` gets 0 and 2, so the index still finds the right
// thickness and the right number for a message.
template <class F>
void porCapa(const SistemaConstructivo& s, F&& f) {
  for (std::size_t k = 0; k < SistemaConstructivo::materialesCapa.size(); ++k)
    if (Material* material = s.materialDeCapa(k)) f(k, *material);
}

// A record's name for a message (host byte names read as cp1252); empty when it has none.
std::string nombreDe(const Model& r, const orm::Handle& nombre) {
  const Value v = r.value(nombre);
  return v.isNull() ? std::string() : core::hostText(v);
}

[[noreturn]] void noCalculable(const Model& s, std::string_view magnitud, const std::string& motivo) {
  throw core::UserDataError("No se puede calcular " + std::string(magnitud) + " del sistema constructivo «" +
                            nombreDe(s, SistemaConstructivo::nombre) + "»: " + motivo);
}

// A missing thickness ends the calculation and is not taken as zero, which would give a plausible
// but wrong result. The message uses the field's own label, which already holds the layer number.
double espesorDeCapa(const Model& s, std::size_t k, std::string_view magnitud) {
  const SistemaConstructivo::H::Real& h = *SistemaConstructivo::espesoresMaterial[k];
  if (auto espesor = s.get(h)) return *espesor;
  noCalculable(s, magnitud, "falta el dato «" + s.label(h) + "»");
}

std::string delMaterial(const Model& material, std::size_t k) {
  return "del material «" + nombreDe(material, Material::nombre) + "» de la capa " + std::to_string(k + 1);
}

// The same rule for a property of the material; here the message adds the material's name and its
// layer, because the label alone does not say which layer is concerned.
template <class F>
double datoDelMaterial(const Model& s, const Model& material, std::size_t k, const orm::Field<double, F>& h,
                       std::string_view magnitud) {
  if (auto v = material.get(h)) return *v;
  noCalculable(s, magnitud, "falta el dato «" + material.label(h) + "» " + delMaterial(material, k));
}

}  // namespace

// Tells an empty layer (null) from one holding something else, which is an InternalError;
// otherwise a wrong value would silently pass for an empty layer. `capa` must be below 14, as the
// array is not bounds-checked.
Material* SistemaConstructivo::materialDeCapa(std::size_t capa) const {
  const Value v = value(*SistemaConstructivo::materialesCapa[capa]);
  if (v.isNull()) return nullptr;
  if (auto* m = v.recordAs<Material>()) return m;
  throw core::InternalError("SistemaConstructivo::" + std::string(SistemaConstructivo::materialesCapa[capa]->name()) +
                            " holds " + core::toRepr(v) + ", not a Material");
}

double SistemaConstructivo::U() const {
  double R = 0.0;
  bool conCapas = false;
  porCapa(*this, [&](std::size_t k, const Model& material) {
    conCapas = true;
    const double espesor = espesorDeCapa(*this, k, kU);
    const double conductividad = datoDelMaterial(*this, material, k, Material::conductividad, kU);
    // Tested before dividing, so that the message can name the material and layer at fault;
    // afterwards only an infinite or NaN sum would be left.
    if (conductividad == 0.0)
      noCalculable(
          *this, kU,
          "el dato «" + material.label(Material::conductividad) + "» " + delMaterial(material, k) + " es cero");
    R += espesor / conductividad;
  });
  if (!conCapas) noCalculable(*this, kU, "no tiene ninguna capa");
  // Layers of zero (or opposite) thickness leave no resistance to invert.
  if (R == 0.0) noCalculable(*this, kU, "la resistencia térmica de sus capas suma cero");
  // A transmittance of zero (resistances beyond the reals) would reach the host, which divides by
  // it; an infinite one comes from resistances too small to invert.
  const double u = 1.0 / R;
  if (u == 0.0) noCalculable(*this, kU, "la transmitancia de sus capas resulta nula");
  // Also catches NaN, which passes both comparisons with zero above because it equals nothing.
  if (!std::isfinite(u)) noCalculable(*this, kU, "la transmitancia de sus capas no es un número finito");
  return u;
}

// Sums thickness × density: 0.1 m at 1000 kg/m³ and 0.05 m at 40 give 100 + 2 = 102 kg/m². Without
// layers the sum stays 0, which is a valid answer here, unlike in U().
double SistemaConstructivo::masaM2() const {
  double masa = 0.0;
  porCapa(*this, [&](std::size_t k, const Model& material) {
    masa += espesorDeCapa(*this, k, kMasa) * datoDelMaterial(*this, material, k, Material::densidad, kMasa);
  });
  return masa;
}

// A material used in two layers appears twice. Empty layers leave no null in the list, so a
// position in it need not match the layer number.
Value SistemaConstructivo::materiales() const {
  Value out = Value::makeList();
  porCapa(*this, [&](std::size_t, Material& material) { out.list().emplace_back(&material); });
  return out;
}

void SistemaConstructivo::incorporaMaterial(Model* material) {
  if (!material) throw core::InternalError("SistemaConstructivo::incorporaMaterial called without a material");
  for (std::size_t k = 0; k < SistemaConstructivo::materialesCapa.size(); ++k) {
    // The first gap is taken, even one between set layers: with 1 and 3 set, the material goes to
    // layer 2.
    if (materialDeCapa(k)) continue;
    // Read before either write, so that a failure while reading leaves the layer empty.
    const Value espesor = material->value(Material::espesor);
    set(*SistemaConstructivo::materialesCapa[k], Value(material));
    set(*SistemaConstructivo::espesoresMaterial[k], espesor);
    return;
  }
}

// Asks for the check with `required` on, overriding the field's own declaration, which leaves
// layers 2 to 14 optional.
orm::Messages SistemaConstructivo::validadorEspesor(std::size_t capa) const {
  if (!materialDeCapa(capa)) return {};
  return errores(*SistemaConstructivo::espesoresMaterial[capa], {.required = true});
}

std::string SistemaConstructivo::repr() const {
  return "SistemaConstructivo: " + soloAscii(value(SistemaConstructivo::nombre));
}

// Meant for `capas` above the limit: 16 layers give "las capas 15 a 16". It only builds the text;
// the caller compares the count and stores the message.
std::string SistemaConstructivo::avisoCapasDeMas(std::size_t capas) const {
  return "La construcción «" + nombreDe(*this, SistemaConstructivo::nombre) + "» tiene " + std::to_string(capas) +
         " capas y solo se admiten " + std::to_string(kCapasSistemaConstructivo) + ": las capas " +
         std::to_string(kCapasSistemaConstructivo + 1) + " a " + std::to_string(capas) + " no se han incorporado.";
}

}  // namespace model
