// The solar protections' rows: the seven kinds' schemas and their kind entries.
#include "model/envolvente/protecciones.hpp"

#include "model/envolvente/huecos.hpp"

namespace model {

namespace {

using P = Proteccion;
using namespace protecciones;

// --- the kinds' construction steps ---

constexpr PasoConstruccion kPasosToldo[] = {{&P::hueco}, {&P::tipo}, {&P::tipoTejido}, {&P::angulo, true}};
constexpr PasoConstruccion kPasosVoladizo[] = {
    {&P::hueco}, {&P::longitud, true}, {&P::distancia, true}, {&P::altura, true, &Hueco::altura}};
constexpr PasoConstruccion kPasosRetranqueo[] = {
    {&P::hueco}, {&P::profundidad, true}, {&P::altura, true, &Hueco::altura}, {&P::anchura, true, &Hueco::longitud}};
constexpr PasoConstruccion kPasosOtro[] = {
    {&P::hueco}, {&P::Dados::correctorFactorSolarInvierno, true}, {&P::Dados::correctorFactorSolarVerano, true}};
constexpr PasoConstruccion kPasosLamas[] = {
    {&P::hueco}, {&P::angulo, true}, {&P::transmisividad, true}, {&P::reflectividad, true}};
constexpr PasoConstruccion kPasosLucernario[] = {
    {&P::hueco}, {&P::profundidad, true}, {&P::altura, true, &Hueco::altura}, {&P::anchura, true, &Hueco::longitud}};

// --- the kinds' fields ---

// Lengths of overhangs and reveals, in metres.
orm::FloatField longitudProteccion(const char* verboseName) {
  return orm::FloatField{.verbose_name = verboseName, .min = 0.0, .max = 1000.0, .required = true};
}

// Angles of awnings and slats, in degrees.
orm::FloatField anguloProteccion(const char* verboseName) {
  return orm::FloatField{.verbose_name = verboseName, .min = 0.0, .max = 360.0, .required = true};
}

// Solar fractions of one slat.
orm::FloatField fraccionLama(const char* verboseName) {
  return orm::FloatField{.val = 0.5, .verbose_name = verboseName, .min = 0.0, .max = 1.0, .required = false};
}

// A slat cannot transmit and reflect more than the radiation it receives. The field's own range
// check is kept; the sum is checked when both fields pass theirs.
orm::Messages sumaFraccionesLama(const Proteccion& r) {
  const Value t = r.value(P::transmisividad);
  const Value f = r.value(P::reflectividad);
  orm::Messages out = r.errores(P::reflectividad);
  const bool validos = out.empty() && r.errores(P::transmisividad).empty();
  if (validos && (t.isInt() || t.isReal()) && (f.isInt() || f.isReal()) && t.asReal() + f.asReal() > 1.0)
    out.push_back("La suma de «" + r.label(P::transmisividad) + "» y «" + r.label(P::reflectividad) +
                  "» no puede ser mayor que 1");
  return out;
}

orm::FloatField factorCorrector(const char* verboseName) {
  return orm::FloatField{.verbose_name = verboseName, .min = 0.0, .max = 1.0, .required = true};
}

orm::FloatField dimensionLucernario(const char* verboseName) {
  return orm::FloatField{.verbose_name = verboseName, .min = 0.0, .required = true};
}

void lamas(orm::ClassBuilder& b, const char* etiquetaAngulo) {
  b.field(P::angulo, anguloProteccion(etiquetaAngulo))
      .field(P::transmisividad, fraccionLama("Indique la transmisividad de la lama []"))
      .field(P::reflectividad, fraccionLama("Indique la reflectividad de la lama []"))
      .hook(P::reflectividad, [](const Model& r) { return sumaFraccionesLama(static_cast<const Proteccion&>(r)); });
}

}  // namespace

const TipoProteccion kTipoVoladizo{.nombre = "el voladizo",
                                   .clase = &orm::info<Voladizo>,
                                   .enHueco = &Hueco::voladizo,
                                   .pasos = kPasosVoladizo,
                                   .cte = cteEstacional,
                                   .invierno = inviernoEstacional,
                                   .verano = veranoEstacional,
                                   .sombra = &kSombraVoladizo,
                                   .enTecho = false};
const TipoProteccion kTipoRetranqueo{.nombre = "el retranqueo",
                                     .clase = &orm::info<Retranqueo>,
                                     .enHueco = &Hueco::retranqueo,
                                     .pasos = kPasosRetranqueo,
                                     .cte = cteEstacional,
                                     .invierno = inviernoEstacional,
                                     .verano = veranoEstacional,
                                     .sombra = &kSombraRetranqueo,
                                     .enTecho = false};
const TipoProteccion kTipoLamasHorizontales{.nombre = "las lamas horizontales",
                                            .clase = &orm::info<LamasHorizontales>,
                                            .enHueco = &Hueco::lamasHorizontales,
                                            .pasos = kPasosLamas,
                                            .cte = cteEstacional,
                                            .invierno = inviernoEstacional,
                                            .verano = veranoEstacional,
                                            .sombra = &kSombraLamasHorizontales,
                                            .enTecho = false};
const TipoProteccion kTipoLamasVerticales{.nombre = "las lamas verticales",
                                          .clase = &orm::info<LamasVerticales>,
                                          .enHueco = &Hueco::lamasVerticales,
                                          .pasos = kPasosLamas,
                                          .cte = cteEstacional,
                                          .invierno = inviernoEstacional,
                                          .verano = veranoEstacional,
                                          .sombra = &kSombraLamasVerticales,
                                          .enTecho = false};
const TipoProteccion kTipoToldo{.nombre = "el toldo",
                                .clase = &orm::info<Toldo>,
                                .enHueco = &Hueco::toldo,
                                .pasos = kPasosToldo,
                                .cte = cteToldo,
                                .invierno = inviernoToldo,
                                .verano = cteToldo,
                                .sombra = nullptr,
                                .enTecho = true};
const TipoProteccion kTipoLucernario{.nombre = "el lucernario",
                                     .clase = &orm::info<Lucernario>,
                                     .enHueco = &Hueco::lucernario,
                                     .pasos = kPasosLucernario,
                                     .cte = factorLucernario,
                                     .invierno = factorLucernario,
                                     .verano = factorLucernario,
                                     .sombra = nullptr,
                                     .enTecho = true};
const TipoProteccion kTipoOtroElementoCorrectorSolar{.nombre = "el otro elemento corrector",
                                                     .clase = &orm::info<OtroElementoCorrectorSolar>,
                                                     .enHueco = &Hueco::otroElementoControlSolar,
                                                     .pasos = kPasosOtro,
                                                     .cte = nullptr,
                                                     .invierno = inviernoDado,
                                                     .verano = veranoDado,
                                                     .sombra = nullptr,
                                                     .enTecho = true};

std::span<const TipoProteccion* const> tiposProteccion() {
  static constexpr const TipoProteccion* kTipos[] = {
      &kTipoVoladizo, &kTipoRetranqueo, &kTipoLamasHorizontales,         &kTipoLamasVerticales,
      &kTipoToldo,    &kTipoLucernario, &kTipoOtroElementoCorrectorSolar};
  return kTipos;
}

void Toldo::schema(orm::ClassBuilder& b) {
  b.registry()
      .entry(kTipoToldo)
      .link(P::hueco, orm::OneToOneField{.model = "Hueco", .related_name = Hueco::toldo})
      .field(P::tipo,
             orm::ChoiceField{.verbose_name = "Indique como se se define el ángulo de apertura del toldo: A ó B",
                              .choices = orm::choiceList<CasoToldo>(),
                              .required = true})
      .field(P::tipoTejido, orm::ChoiceField{.verbose_name = "Indique si el tejido es opaco o translúcido",
                                             .choices = orm::choiceList<TejidoToldo>(),
                                             .required = true})
      .field(P::angulo, anguloProteccion("Indique el ángulo abarcado por el toldo [º]"));
}

void Voladizo::schema(orm::ClassBuilder& b) {
  b.registry()
      .entry(kTipoVoladizo)
      .link(P::hueco, orm::OneToOneField{.model = "Hueco", .related_name = Hueco::voladizo})
      .field(P::longitud, longitudProteccion("Indique longitud del vuelo [m]"))
      .field(P::distancia, longitudProteccion("Indique la distancia sobre el capialzado [m]"))
      .field(P::altura, longitudProteccion("Indique la altura del hueco [m]"));
}

void Retranqueo::schema(orm::ClassBuilder& b) {
  b.registry()
      .entry(kTipoRetranqueo)
      .link(P::hueco, orm::OneToOneField{.model = "Hueco", .related_name = Hueco::retranqueo})
      .field(P::altura, longitudProteccion("Indique la altura del hueco [m]"))
      .field(P::anchura, longitudProteccion("Indique la anchura del hueco [m]"))
      .field(P::profundidad, longitudProteccion("Indique la profundidad del retranqueo del hueco [m]"));
}

void OtroElementoCorrectorSolar::schema(orm::ClassBuilder& b) {
  b.registry()
      .entry(kTipoOtroElementoCorrectorSolar)
      .link(P::hueco, orm::OneToOneField{.model = "Hueco", .related_name = Hueco::otroElementoControlSolar})
      .field(P::Dados::correctorFactorSolarInvierno, factorCorrector("Corrector factor solar invierno"))
      .field(P::Dados::correctorFactorSolarVerano, factorCorrector("Corrector factor solar verano"));
}

void LamasHorizontales::schema(orm::ClassBuilder& b) {
  b.registry()
      .entry(kTipoLamasHorizontales)
      .link(P::hueco, orm::OneToOneField{.model = "Hueco", .related_name = Hueco::lamasHorizontales});
  lamas(b, "Indique el ángulo de inclinación [º]");
}

void LamasVerticales::schema(orm::ClassBuilder& b) {
  b.registry()
      .entry(kTipoLamasVerticales)
      .link(P::hueco, orm::OneToOneField{.model = "Hueco", .related_name = Hueco::lamasVerticales});
  lamas(b, "Indique el ángulo de orientación [º]");
}

void Lucernario::schema(orm::ClassBuilder& b) {
  // Dimensions X, Y and Z of the well, in metres.
  b.registry()
      .entry(kTipoLucernario)
      .link(P::hueco, orm::OneToOneField{.model = "Hueco", .related_name = Hueco::lucernario})
      .field(P::altura, dimensionLucernario("Dimensión X [m]"))
      .field(P::anchura, dimensionLucernario("Dimensión Y [m]"))
      .field(P::profundidad, dimensionLucernario("Dimensión Z [m]"));
}

}  // namespace model
