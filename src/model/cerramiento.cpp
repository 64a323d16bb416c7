// Declarations of the layered construction and of the opaque-element base with its three modes.
#include "model/cerramiento.hpp"

#include "model/cerramiento_documentos.hpp"
#include "model/declarations.hpp"
#include "model/huecos.hpp"
#include "model/proyecto.hpp"
#include "model/sistema_constructivo.hpp"
#include "model/zonas.hpp"

namespace model {

using namespace orm;

// Scans the list in order and takes the first entry whose name matches, so a second call for the
// same handle gives nullopt, and a name passed twice leaves its second entry behind for
// `exigeVacio` to report. A value given as null still comes back as a filled optional. The
// difference matters to the constructor of `CerramientoMix`: an absent `datosOriginalTarvo`
// becomes an empty list, while an explicit null stays null.
std::optional<Value> ArgumentosConstruccion::toma(const orm::Handle& h) {
  for (auto it = kw_.begin(); it != kw_.end(); ++it) {
    if (it->first != h.name()) continue;
    // The value is moved out before the entry is erased, since erasing destroys it. Erasing also
    // invalidates `it`, so the function has to return here and not go on with the loop.
    Value v = std::move(it->second);
    kw_.erase(it);
    return v;
  }
  return std::nullopt;
}

// Must run after every `toma` of the class, because whatever is still in the list counts as
// unknown. The constructor of `CerramientoMix` calls it before its first `set`, so a wrong name
// fails before any field is written. Given `superficie` and `longitud`, the first is taken and the
// error names 'longitud'; with several left over, just the first is named.
void ArgumentosConstruccion::exigeVacio(const orm::ClassInfo& cls) const {
  if (!kw_.empty())
    throw core::InternalError(cls.name() + " construction takes no named value '" + kw_.front().first + "'");
}

// The three texts have to be spelled exactly as in the choice lists of `Cerramiento::schema`,
// accents and capitals included: for example "Partición Interior", "horizontal superior" and "Por
// defecto". All three fields are required there, so an element class that skips this step leaves
// them without a value.
void fijaElemento(Model& r, std::string_view tipo, std::string_view enContactoCon, std::string_view modoDefinicionU) {
  r.set(CerramientoCampos::tipo, tipo);
  r.set(CerramientoCampos::enContactoCon, enContactoCon);
  r.set(CerramientoCampos::modoDefinicionU, modoDefinicionU);
}

// Nothing is cached: the sum is made again on each call, so a change in an opening's area shows at
// once. With 20 m² gross and openings of 2.5 and 1.5 m², the openings add up to 4 and the result
// is 16 m². The element's `multiplicador` plays no part here.
double superficieNetaCerramiento(const Model& cerramiento) {
  const double superficie = cerramiento.at(CerramientoCampos::superficie);
  // Asks whether the list exists before reading it. A list that exists but is empty passes this
  // test, adds nothing in the loop and also yields the gross area.
  if (!cerramiento.holds(CerramientoCampos::huecos)) return superficie;
  double huecos = 0.0;
  // The list hands out the `FamiliaHueco` interface, which is not the record itself, so `recordOf`
  // is needed to reach the stored area by its handle.
  for (const FamiliaHueco* h : cerramiento.related(CerramientoCampos::huecos))
    huecos += orm::recordOf(h)->at(Hueco::superficie);
  return superficie - huecos;
}

// Uses `get`, which can express a missing value, where the area above is read with `at` as a plain
// number. An empty text is a real answer here and differs from nullopt, so callers should test for
// presence and not for emptiness.
std::optional<std::string> orientacionCerramiento(const Model& cerramiento) {
  return cerramiento.get(CerramientoCampos::orientacion);
}

namespace {

// Tests whether a number is present, not whether it is non-zero: 0.0 stays 0.0, and only a missing
// number becomes null. The computed `U` and `masaM2` below rely on this to show an unknown value
// as null.
Value opcional(const std::optional<double>& x) { return x ? Value(*x) : Value(); }

}  // namespace

// The computed area, U and mass go through the `FamiliaCerramiento` interface, so the override of
// the element's own family or mode answers although they are declared once here. Reading U or mass
// on a class that overrides no thermal calculation therefore raises the InternalError of
// `sinOperacion`.
void Cerramiento::schema(ClassBuilder& b) {
  // One registry for every opaque element: ids are unique across facades, roofs, floors and
  // partitions.
  b.registry()
      .link(CerramientoCampos::proyecto, ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::cerramientos})
      .field(CerramientoCampos::nombre, CharField{.verbose_name = "Nombre", .required = true})
      .field(CerramientoCampos::superficie,
             FloatField{.verbose_name = "Superficie bruta [m²]", .min = 0.0, .required = true})
      .field(DatosTarvoCampos::datosOriginalTarvo, ListField{.required = false})
      .field(CerramientoCampos::tipo,
             ChoiceField{.verbose_name = "Fachada, cubierta, ...",
                         .choices = Value::makeList({"Fachada", "Cubierta", "Suelo", "Partición Interior"}),
                         .required = true})
      .link(CerramientoCampos::patronSombra,
            ForeignKey{.model = "PatronSombra", .related_name = PatronSombraCampos::cerramientos})
      .field(CerramientoCampos::modoDefinicionU,
             ChoiceField{.verbose_name = "Modo definición de la U",
                         .choices = Value::makeList({"Conocidas", "Estimadas", "Por defecto"}),
                         .required = true})
      .field(CerramientoCampos::longitud, FloatField{.verbose_name = "Longitud [m]", .min = 0.0, .required = false})
      .field(CerramientoCampos::altura, FloatField{.verbose_name = "Altura [m]", .min = 0.0, .required = false})
      // The host's own label for the multiplier.
      .field(CerramientoCampos::multiplicador,
             FloatField{.val = 1.0, .verbose_name = "Superficie", .min = 0.0, .required = true})
      .link(CerramientoCampos::zona, ForeignKey{.model = "Zona", .related_name = ZonaCampos::cerramientos})
      .field(CerramientoCampos::enContactoCon,
             ChoiceField{.verbose_name = "En contacto con",
                         .choices = Value::makeList(
                             {"aire", "terreno", "vertical", "horizontal superior", "horizontal inferior", "edificio"}),
                         .required = true})
      // Stored results of the CTE 2020 checks (HE1 U limit, HS1 interstitial condensation).
      .field(CerramientoCampos::CTE2020_cumpleHE1_ULimite, BooleanField{.verbose_name = "Cumple HE1 - Ulímite"})
      .field(CerramientoCampos::CTE2020_HE1_ULimite, FloatField{.verbose_name = "U límite"})
      .field(CerramientoCampos::CTE2020_HE1_modificado,
             BooleanField{.val = true,
                          .verbose_name = "¿El cerramiento ha sido modificado en la comprobación de la transmitancia?"})
      .field(CerramientoCampos::CTE2020_cumpleHS1_condensacionesIntersticiales,
             BooleanField{.verbose_name = "Cumple HS1 - Condensaciones Intersticiales"})
      .computed(CerramientoCampos::superficieNeta,
                [](const Model& r) { return orm::as<FamiliaCerramiento>(&r)->superficieNeta(); })
      .computed(CerramientoCampos::U, [](const Model& r) { return opcional(orm::as<FamiliaCerramiento>(&r)->U()); })
      .computed(CerramientoCampos::masaM2,
                [](const Model& r) { return opcional(orm::as<FamiliaCerramiento>(&r)->masaM2()); })
      .computed(CerramientoCampos::nombreZona, cerramientos::nombreZona)
      .computed(CerramientoCampos::nombreParaTabla, cerramientos::nombreParaTabla)
      .hook(CerramientoCampos::superficie, cerramientos::validadorSuperficie)
      .operations({"importarDimensiones", "importarDeTarvo", "importarDeTarvoDatosConcretos",
                   "exportarAAplicacionTarvo", "calculoCumple_CTE2020_HE1_Ulimite",
                   "calculoCumple_CTE2020_HS1_condensacionesIntersticiales",
                   "getCTE2020_HS1_condensacionesIntersticiales", "getCTE2020_HE1_ULimite",
                   "convertirACerramientoConocidoDatosConcretos", "convertirACerramientoConocido"});
  // Unlike the links above, these are lists on this side; `superficieNetaCerramiento` reads
  // `huecos` to subtract the openings.
  b.related(CerramientoCampos::puentesTermicos);
  b.related(CerramientoCampos::huecos);
  // The constructor of `CerramientoMix` sets this flag to false on every element, whatever its
  // mode, so the name has to be known at this level and not just in the known mode.
  b.attribute(CerramientoCampos::definidoPorCapas);
  // Declared on the base because `orientacionCerramiento` asks any element for it.
  b.attribute(CerramientoCampos::orientacion);
}

// The handles are borrowed from the known mode, but here they name plain attributes, without the
// range or the check hook that `CerramientoConocido` gives to the same mass.
void CerramientoDefecto::schema(ClassBuilder& b) {
  // What the exchange-document reader keeps on the element besides its fields.
  b.bases<Cerramiento>()
      .attribute(CerramientoConocidoCampos::masaM2Conocida)
      .attribute(CerramientoLeidoCampos::sistemaConstructivo)
      .operations({"getDatosCerramientoParaCalculoPropiedadesTermicasTarvo",
                   "getDatosConcretosParaExportarAAplicacionTarvo", "calculoPropiedadesTermicas"});
}

// Just `tieneAislamiento` is required, because which of the other data matter depends on the flags
// and the chosen type; the four hooks check them. `otroTipoAislamiento` is derived from the type
// on reading and is never stored: "Otro" gives true, "XPS" or no type gives false.
void CerramientoEstimado::schema(ClassBuilder& b) {
  b.bases<Cerramiento>()
      .field(CerramientoEstimadoCampos::tieneAislamiento,
             BooleanField{.val = false, .verbose_name = "¿Tiene aislamiento térmico?", .required = true})
      .field(CerramientoEstimadoCampos::definidoPorTipoAislamiento,
             BooleanField{.val = true, .verbose_name = "Aislamiento definido por tipo y espesor", .required = false})
      .field(CerramientoEstimadoCampos::tipoAislamiento,
             ChoiceField{.verbose_name = "Tipo de aislamiento",
                         .choices = Value::makeList({"EPS", "XPS", "MW", "PUR", "Otro"}),
                         .required = false})
      .field(CerramientoEstimadoCampos::espesorAislamiento,
             FloatField{.verbose_name = "Espesor aislamiento [m]", .required = false})
      .field(CerramientoEstimadoCampos::conductividadAislamiento,
             FloatField{.verbose_name = "Conductividad aislamiento [λ/mK]", .required = false})
      .field(CerramientoEstimadoCampos::resistenciaAislamiento,
             FloatField{.verbose_name = "Resistencia aislamiento [m²K/W]", .required = false})
      .computed(CerramientoEstimadoCampos::otroTipoAislamiento,
                [](const Model& r) { return r.value(CerramientoEstimadoCampos::tipoAislamiento) == Value("Otro"); })
      .hook(CerramientoEstimadoCampos::tipoAislamiento, cerramientos::validadorTipoAislamiento)
      .hook(CerramientoEstimadoCampos::espesorAislamiento, cerramientos::validadorEspesorAislamiento)
      .hook(CerramientoEstimadoCampos::conductividadAislamiento, cerramientos::validadorConductividadAislamiento)
      .hook(CerramientoEstimadoCampos::resistenciaAislamiento, cerramientos::validadorResistenciaAislamiento)
      // What the exchange-document reader keeps on the element besides its fields.
      .attribute(CerramientoConocidoCampos::uConocida)
      .attribute(CerramientoConocidoCampos::masaM2Conocida)
      .attribute(CerramientoLeidoCampos::sistemaConstructivo)
      .attribute(CerramientoLeidoCampos::posicionAislamiento);
}

// U and mass are both optional, since a layered element gets its pair from its construction
// instead. `definidoPorCapas`, a plain attribute on the base, becomes a required field here, and
// its default of false agrees with what the constructor sets. The last two operations are listed
// again because this mode overrides them.
void CerramientoConocido::schema(ClassBuilder& b) {
  b.bases<Cerramiento>()
      .field(
          CerramientoConocidoCampos::uConocida,
          FloatField{
              .verbose_name = "Transmitancia térmica de la fachada [W/m²K]", .min = 0.0, .max = 6.0, .required = false})
      .field(
          CerramientoConocidoCampos::masaM2Conocida,
          FloatField{.verbose_name = "Masa por m2 de fachada [kg/m²]", .min = 0.0, .max = 10000.0, .required = false})
      .field(CerramientoCampos::definidoPorCapas,
             BooleanField{.val = false, .verbose_name = "Cerramiento definido por capas", .required = true})
      .link(CerramientoConocidoCampos::sistemaConstructivo,
            ForeignKey{.model = "SistemaConstructivo",
                       .related_name = SistemaConstructivoCampos::cerramientos,
                       .required = false})
      .hook(CerramientoConocidoCampos::uConocida, cerramientos::validadorUConocida)
      .hook(CerramientoConocidoCampos::masaM2Conocida, cerramientos::validadorMasaM2Conocida)
      .hook(CerramientoConocidoCampos::sistemaConstructivo, cerramientos::validadorSistemaConstructivo)
      .operations({"calculoPropiedadesTermicas", "importarDeTarvoDatosConcretos", "exportarAAplicacionTarvo"});
}

// The base comes before the three modes that name it in `bases`, and `SistemaConstructivo` before
// the known mode that links to it. Keep a new mode after `Cerramiento`.
void declareCerramientoBase(Module& m) {
  m.declare<SistemaConstructivo>();
  m.declare<Cerramiento>();
  m.declare<CerramientoDefecto>();
  m.declare<CerramientoEstimado>();
  m.declare<CerramientoConocido>();
}

}  // namespace model
