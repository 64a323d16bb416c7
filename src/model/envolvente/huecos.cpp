// The openings family's rows: the schema of `Hueco`, its three definition modes and their entries.
#include "model/envolvente/huecos.hpp"

#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/declarations.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/huecos_tarvo.hpp"

namespace model {

namespace {

using C = Hueco::Calculados;

// The glass and frame values, which only the modes compute.
void valoresModo(orm::ClassBuilder& b) {
  // Registers the glass and frame values on the class being built. Each of the three mode schemas
  // calls this and the schema of `Hueco` does not, because a record of `Hueco` itself has a null
  // `modo()` and so no source to take them from. The downcasts hold since every class that
  // registers these lambdas derives from `Hueco`.
  b.computed(C::Uvidrio, [](const Model& r) { return static_cast<const Hueco&>(r).Uvidrio(); })
      .computed(C::Gvidrio, [](const Model& r) { return static_cast<const Hueco&>(r).Gvidrio(); })
      .computed(C::Umarco, [](const Model& r) { return static_cast<const Hueco&>(r).Umarco(); });
}

// One list for the door and the estimated window, so both accept the same frame texts. The
// estimated defaults are looked up by these texts, so a spelling changed here must also be known
// to the lookup behind `vidrioEstimado` and `marcoEstimado`.
Value tiposMarco() { return Value::makeList({"Metálico sin RPT", "Metálico con RPT", "PVC", "Madera"}); }

// A record of the family, for the computed attributes.
const Hueco& hueco(const Model& r) { return static_cast<const Hueco&>(r); }

// The mode is held twice, by the class and by the text `tipo` that the exchange writers read; it is
// stored after the named values so that a `tipo` given among them never wins over the class.
void construyePuerta(Hueco& h, const Kwargs& kw) {
  // The same value the estimated window stores: `tipo` alone does not tell a door from a window,
  // the entry's `puerta` does.
  h.set(Hueco::tipo, DefinicionHueco::Estimado);
  // Only the frame type is looked up, so a glass type among the named values is not stored here.
  // Without a frame type the field stays unset, as the schema gives it no default.
  if (const Value* v = huecos::argumento(kw, Hueco::tipoMarco)) h.set(Hueco::tipoMarco, *v);
}

// Takes the glass and frame types as given, without checking them against the schema's choices.
// Each is looked up on its own, so a window may be built with one and still lack the other.
void construyeEstimado(Hueco& h, const Kwargs& kw) {
  h.set(Hueco::tipo, DefinicionHueco::Estimado);
  if (const Value* v = huecos::argumento(kw, Hueco::tipoVidrio)) h.set(Hueco::tipoVidrio, *v);
  if (const Value* v = huecos::argumento(kw, Hueco::tipoMarco)) h.set(Hueco::tipoMarco, *v);
}

void construyeConocido(Hueco& h, const Kwargs& kw) {
  h.set(Hueco::tipo, DefinicionHueco::Conocido);
  // The handles are cast to their common base so that one loop serves all three. They are static
  // members, so the pointers stay valid. A value that is not given is skipped, which leaves
  // `UmarcoConocido` to its schema default of 5.7 while the two glass values have none. A text
  // such as "2.7" is stored as the number 2.7; one that does not read as a number throws, and the
  // values after it are not reached.
  for (const orm::Handle* campo : {static_cast<const orm::Handle*>(&Hueco::UvidrioConocido),
                                   static_cast<const orm::Handle*>(&Hueco::GvidrioConocido),
                                   static_cast<const orm::Handle*>(&Hueco::UmarcoConocido)})
    if (const Value* v = huecos::argumento(kw, *campo)) h.set(*campo, huecos::numeroConstruccion(h, *campo, *v));
}

// A door has no glass type: the table is asked with the empty text.
ValoresModo vidrioPuerta(const Hueco& h) { return huecos::vidrioEstimado("", h.at(Hueco::tipoMarco)); }
// Asks with the same empty glass text that an estimated window without a glass type falls back to.
double marcoPuerta(const Hueco& h) { return huecos::marcoEstimado("", h.at(Hueco::tipoMarco)); }

ValoresModo vidrioVentanaEstimada(const Hueco& h) {
  // Read as a value that has to be there, unlike in `marcoVentanaEstimada`, which can do without
  // it. The local string owns the text while `vidrioEstimado` works on a view of it.
  const std::string vidrio = h.at(Hueco::tipoVidrio);
  return huecos::vidrioEstimado(vidrio, h.at(Hueco::tipoMarco));
}
// The frame's value does not depend on the glass: a window without a glass type still has one.
double marcoVentanaEstimada(const Hueco& h) {
  // The fallback string is a temporary that lives until the call has returned; the result is a
  // plain number, so no view of it is left over.
  return huecos::marcoEstimado(h.getOr(Hueco::tipoVidrio, std::string()), h.at(Hueco::tipoMarco));
}

// The glazing and frame types come in the host's code page ("Metálico con RPT").
void importaPuerta(Hueco& h, const core::HostObject& o) {
  // Only the frame type is read, although a door is kept in the same host class as an estimated
  // window, which has a glass type too.
  h.set(Hueco::tipoMarco, filas::desdeTarvo(o.get(tarvo::atributosHueco::kTipoMarco)));
}
// Unlike `construyeEstimado`, this sets both types on every call, so whatever the window held
// before is replaced.
void importaEstimado(Hueco& h, const core::HostObject& o) {
  h.set(Hueco::tipoVidrio, filas::desdeTarvo(o.get(tarvo::atributosHueco::kTipoVidrio)));
  h.set(Hueco::tipoMarco, filas::desdeTarvo(o.get(tarvo::atributosHueco::kTipoMarco)));
}
// The last argument says whether the glass type is written as well: not for a door, which has
// none.
void exportaPuerta(const Hueco& h, core::HostObject& o) { huecos::escribeTiposEstimados(h, o, false); }
void exportaEstimado(const Hueco& h, core::HostObject& o) { huecos::escribeTiposEstimados(h, o, true); }

}  // namespace

// Shares `tipo` and `claseTarvo` with `kModoHuecoEstimado`, so neither of them is enough to choose
// between the two modes. The `extern` declaration in the header gives this constant external
// linkage; without it a `const` at namespace scope would be private to its source file.
const ModoHueco kModoPuertaEstimada{.tipo = DefinicionHueco::Estimado,
                                    .claseTarvo = "HuecoEstimadas",
                                    .tipoGbXML = "EstimatedDoor",
                                    .clase = &orm::info<PuertaEstimada>,
                                    .conocido = false,
                                    .puerta = true,
                                    .construye = construyePuerta,
                                    .vidrio = vidrioPuerta,
                                    .marco = marcoPuerta,
                                    .importa = importaPuerta,
                                    .exporta = exportaPuerta};

// None of the three `tipoGbXML` texts is the beginning of another ("EstimatedWindow" does not
// start with "Window"), so an id that begins with one of them cannot match a second.
const ModoHueco kModoHuecoEstimado{.tipo = DefinicionHueco::Estimado,
                                   .claseTarvo = "HuecoEstimadas",
                                   .tipoGbXML = "EstimatedWindow",
                                   .clase = &orm::info<HuecoEstimado>,
                                   .conocido = false,
                                   .puerta = false,
                                   .construye = construyeEstimado,
                                   .vidrio = vidrioVentanaEstimada,
                                   .marco = marcoVentanaEstimada,
                                   .importa = importaEstimado,
                                   .exporta = exportaEstimado};

// The functions for values and host exchange come straight from `huecos`, since their signatures
// already fit the row; only the construction is the mode's own function here.
const ModoHueco kModoHuecoConocido{.tipo = DefinicionHueco::Conocido,
                                   .claseTarvo = "HuecoConocidas",
                                   .tipoGbXML = "Window",
                                   .clase = &orm::info<HuecoConocido>,
                                   .conocido = true,
                                   .puerta = false,
                                   .construye = construyeConocido,
                                   .vidrio = huecos::vidrioConocido,
                                   .marco = huecos::marcoConocido,
                                   .importa = huecos::importaValoresConocidos,
                                   .exporta = huecos::escribeValoresConocidos};

namespace {
// What an opening in a roof faces, whatever the roof's own orientation.
constexpr std::string_view kTecho = "Techo";
}  // namespace

// The roof test comes first, so a roof that holds an orientation of its own still gives "Techo".
// For any other element the result is its own text, or nullopt when it has none.
std::optional<std::string> Hueco::orientacion() const {
  const Cerramiento& elemento = at(cerramiento);
  if (huecos::esCubierta(elemento)) return std::string(kTecho);
  return elemento.orientacionTexto();
}

// Compares the text and not the element's type. An opening without an orientation compares
// unequal, so it does not count as being in a roof.
bool Hueco::enTecho() const { return orientacion() == kTecho; }

bool huecos::esCubierta(const Cerramiento& elemento) { return elemento.tipoElemento() == TipoCerramiento::Cubierta; }

// Declares what every mode shares; the modes take it in through `bases<Hueco>()` and add their own
// glass and frame fields. A field added here therefore reaches the door and both windows.
void Hueco::schema(orm::ClassBuilder& b) {
  b.registry()
      // The host opening object a record stands for; set per record by construction and the host
      // exchange, never owned.
      .setting(datosOriginalTarvo, Value())
      // Whoever copies an opening copies its solar protections onto the new opening itself.
      .setting(orm::setting::duplicarDescendientes, false)
      .link(proyecto, orm::ForeignKey{.model = "Proyecto", .related_name = Proyecto::huecos, .required = true})
      .link(cerramiento, orm::ForeignKey{.model = "Cerramiento", .related_name = Cerramiento::huecos, .required = true})
      .link(conjunto,
            orm::ForeignKey{
                .model = "ConjuntoMedidaMejora", .related_name = ConjuntoMedidaMejora::huecos, .required = false})
      .field(nombre, orm::CharField{.verbose_name = "Nombre", .required = true})
      .field(superficie, orm::FloatField{.verbose_name = "Superficie [m²]", .min = 0.0, .required = false})
      // Given by the dimensions when all three are there; required otherwise.
      .hook(superficie, [](const Model& r) { return hueco(r).validadorSuperficie(); })
      .field(longitud, orm::FloatField{.verbose_name = "Longitud", .min = 0.0, .required = false})
      .field(altura, orm::FloatField{.verbose_name = "Altura [m]", .min = 0.0, .required = false})
      .field(multiplicador, orm::FloatField{.val = 1.0, .verbose_name = "Multiplicador", .min = 0.0, .required = true})
      .field(porcMarco, orm::FloatField{.val = 0.0,
                                        .verbose_name = "Porcentaje ocupado por el marco[%]",
                                        .min = 0.0,
                                        .max = 100.0,
                                        .required = true})
      // m³/h per m² of opening at 100 Pa.
      .field(permeabilidad, orm::FloatField{.val = 27.0,
                                            .verbose_name = "Valor permeabilidad huecos [m³/h - m²- 100 Pa]",
                                            .min = 0.0,
                                            .required = true})
      .field(
          absortividad,
          orm::FloatField{
              .val = 0.75, .verbose_name = "Absortividad solar del marco []", .min = 0.0, .max = 1.0, .required = true})
      .link(patronSombra, orm::ForeignKey{.model = "PatronSombra", .related_name = PatronSombra::huecos})
      .field(tieneDobleVentana,
             orm::BooleanField{.val = false, .verbose_name = "Indique si hay doble ventana.", .required = true})
      .field(CTE2020_cumpleHE1_ULimite, orm::BooleanField{.verbose_name = "Cumple HE1 - Ulímite"})
      .field(CTE2020_HE1_ULimite, orm::FloatField{.verbose_name = "U límite"})
      .field(CTE2020_HE1_modificado,
             orm::BooleanField{.val = true,
                               .verbose_name = "¿El hueco ha sido modificado en la comprobación de la transmitancia?"})
      .field(CTE2020_HE1_modificadoPermeabilidad,
             orm::BooleanField{.val = true,
                               .verbose_name = "¿El hueco ha sido modificado en la comprobación de la permeabilidad?"})
      .field(CTE2020_cumpleHE1_permeabilidadAire, orm::BooleanField{.verbose_name = "Cumple permeabilidad aire"})
      .field(CTE2020_HE1_permeabilidadAireLimite, orm::FloatField{.verbose_name = "Permeabilidad aire límite>    Q1"})
      .field(CTE2020_cumpleHE1_relacionCambioAire,
             orm::BooleanField{.verbose_name = "Cumple relacion al cambio de aire"})
      // W/m²; no value means the opening has no such setting.
      .field(umbralActivacionProteccionSolar,
             orm::ChoiceField{
                 .verbose_name = "Umbral de radiación incidente sobre el hueco para que se bajen las persinas (W/m²)",
                 .choices = Value::makeList({Value(), 200.0, 300.0, 500.0})})
      .field(colorPersiana, orm::ChoiceField{.val = "blanco",
                                             .verbose_name = "Color de la persiana del hueco",
                                             .choices = Value::makeList({"blanco", "pastel", "oscuro", "negro"})})
      .computed(C::orientacion, [](const Model& r) { return hueco(r).orientacion(); })
      .computed(C::Uhueco, [](const Model& r) { return hueco(r).Uhueco(); })
      .computed(C::factorSolarHuecoVerano, [](const Model& r) { return hueco(r).factorSolarHuecoVerano(); })
      .computed(C::anguloOrientacion, [](const Model& r) { return hueco(r).anguloOrientacion(); })
      .computed(C::anguloInclinacion, [](const Model& r) { return hueco(r).anguloInclinacion(); })
      .computed(C::irradiacionSolarMesJulio, [](const Model& r) { return hueco(r).irradiacionSolarMesJulio(); })
      .computed(C::tieneElementosProteccionSolar,
                [](const Model& r) { return hueco(r).tieneElementosProteccionSolar(); })
      .computed(C::tieneElementosProteccionSolarParaExportacionAAplicacionTarvo,
                [](const Model& r) { return hueco(r).tieneElementosProteccionSolarParaExportacionAAplicacionTarvo(); })
      .computed(C::elementosProteccionSolar,
                [](const Model& r) {
                  // Keeps the fixed order of the kinds; an opening without protections gives an
                  // empty list, not null.
                  core::List l;
                  for (Proteccion* p : hueco(r).elementosProteccionSolar()) l.push_back(Value(static_cast<Model*>(p)));
                  return Value::makeList(std::move(l));
                })
      .computed(C::correctorFactorSolar, [](const Model& r) { return hueco(r).correctorFactorSolar(); })
      .computed(C::correctorFactorSolarInvierno, [](const Model& r) { return hueco(r).correctorFactorSolarInvierno(); })
      .computed(C::correctorFactorSolarVerano, [](const Model& r) { return hueco(r).correctorFactorSolarVerano(); })
      .operations({"exportarAXML", "exportarAGbXML", "duplicar", "importarDesdeQuentaATarvo", "importarDimensiones",
                   "importarDeTarvoElementosProteccionSolar", "exportarAAplicacionTarvoElementosProteccionSolar",
                   "importarDeTarvo", "exportarAAplicacionTarvo", "calculoCumple_CTE2020_HE1_Ulimite",
                   "getCTE2020_HE1_ULimite", "calculoCumple_CTE2020_HE1_permeabilidadAire",
                   "getCTE2020_HE1_permeabilidadAireLimite"});
  // The seven protection kinds seen from the opening, at most one record of each. This order is
  // not the one in which `elementosProteccionSolar()` returns them, which starts with the
  // overhang.
  b.related(toldo);
  b.related(voladizo);
  b.related(retranqueo);
  b.related(otroElementoControlSolar);
  b.related(lamasHorizontales);
  b.related(lamasVerticales);
  b.related(lucernario);
  // Declared without label, default or required flag: the mode's `construye` function gives it its
  // value.
  b.attribute(tipo);
}

void PuertaEstimada::schema(orm::ClassBuilder& b) {
  // The entry is what `modo()` returns for a door. No glass type field is declared, in keeping
  // with `vidrioPuerta`, which never reads one.
  b.bases<Hueco>()
      .entry(kModoPuertaEstimada)
      .field(Hueco::tipoMarco,
             orm::ChoiceField{.verbose_name = "Tipo de marco", .choices = tiposMarco(), .required = true});
  valoresModo(b);
  b.operations({"duplicar", "exportarAXML", "importarDeTarvoDatosConcretos", "convertirAHuecoConocido",
                "convertirAHuecoConocidoDatosConcretos", "exportarAAplicacionTarvo"});
}

void HuecoEstimado::schema(orm::ClassBuilder& b) {
  b.bases<Hueco>()
      .entry(kModoHuecoEstimado)
      .field(Hueco::tipoVidrio, orm::ChoiceField{.verbose_name = "Tipo de vidrio",
                                                 .choices = Value::makeList({"Simple", "Doble", "Doble bajo emisivo"}),
                                                 .required = true})
      .field(Hueco::tipoMarco,
             orm::ChoiceField{.verbose_name = "Tipo de marco", .choices = tiposMarco(), .required = true});
  valoresModo(b);
  b.operations({"exportarAXML", "importarDeTarvoDatosConcretos", "convertirAHuecoConocido",
                "convertirAHuecoConocidoDatosConcretos", "exportarAAplicacionTarvo"});
}

// The solar factor is capped at 1.0, so 62 % is entered as 0.62. With a glass of 2.0, a frame of
// 5.7 and a frame share of 20 %, the whole opening gives 0.8 × 2.0 + 0.2 × 5.7 = 2.74 W/m²K.
void HuecoConocido::schema(orm::ClassBuilder& b) {
  // Transmittances in W/m²K; the solar factor is a fraction.
  b.bases<Hueco>()
      .entry(kModoHuecoConocido)
      .field(Hueco::UvidrioConocido,
             orm::FloatField{.verbose_name = "Transmitancia térmica del vidrio [W/m²K]", .min = 0.0, .required = true})
      .field(Hueco::GvidrioConocido,
             orm::FloatField{.verbose_name = "Factor solar del vidrio", .min = 0.0, .max = 1.0, .required = true})
      .field(Hueco::UmarcoConocido,
             orm::FloatField{
                 .val = 5.7, .verbose_name = "Transmitancia térmica del marco [W/m²K]", .min = 0.0, .required = true});
  valoresModo(b);
  // No conversion operations as in the estimated modes: a known window is already what they
  // convert to.
  b.operations({"duplicar", "importarDeTarvoDatosConcretos", "exportarAAplicacionTarvo"});
}

// `Hueco` is declared ahead of the modes built on it. A new mode needs its line here besides its
// row and its schema.
void declareHuecos(orm::Module& m) {
  m.declare<Hueco>();
  m.declare<PuertaEstimada>();
  m.declare<HuecoEstimado>();
  m.declare<HuecoConocido>();
  // One class for each of the seven related ends of `Hueco::schema`; `OtroElementoCorrectorSolar`
  // is the one whose name differs from its end, `otroElementoControlSolar`.
  m.declare<Toldo>();
  m.declare<Voladizo>();
  m.declare<Retranqueo>();
  m.declare<OtroElementoCorrectorSolar>();
  m.declare<LamasHorizontales>();
  m.declare<LamasVerticales>();
  m.declare<Lucernario>();
}

}  // namespace model
