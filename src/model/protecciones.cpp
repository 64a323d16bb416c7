// Schemas of the solar protections; each hangs from one opening, which holds at most one of each kind.
#include "model/protecciones.hpp"

#include "model/huecos.hpp"

namespace model {

namespace {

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

orm::FloatField factorCorrector(const char* verboseName) {
  return orm::FloatField{.verbose_name = verboseName, .min = 0.0, .max = 1.0, .required = true};
}

orm::FloatField dimensionLucernario(const char* verboseName) {
  return orm::FloatField{.verbose_name = verboseName, .min = 0.0, .required = true};
}

}  // namespace

void FamiliaProteccion::sinCorrector(const char* que) const {
  throw core::InternalError(std::string(orm::recordOf(this)->className()) + "::" + que + " is not available");
}

void Toldo::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(ToldoCampos::hueco, orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::toldo})
      .field(ToldoCampos::tipo,
             orm::ChoiceField{.verbose_name = "Indique como se se define el ángulo de apertura del toldo: A ó B",
                              .choices = Value::makeList({"A", "B"}),
                              .required = true})
      .field(ToldoCampos::tipoTejido, orm::ChoiceField{.verbose_name = "Indique si el tejido es opaco o translúcido",
                                                       .choices = Value::makeList({"opaco", "translúcido"}),
                                                       .required = true})
      .field(ToldoCampos::angulo, anguloProteccion("Indique el ángulo abarcado por el toldo [º]"));
}

void Voladizo::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(VoladizoCampos::hueco, orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::voladizo})
      .field(VoladizoCampos::longitud, longitudProteccion("Indique longitud del vuelo [m]"))
      .field(VoladizoCampos::distancia, longitudProteccion("Indique la distancia sobre el capialzado [m]"))
      .field(VoladizoCampos::altura, longitudProteccion("Indique la altura del hueco [m]"));
}

void Retranqueo::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(RetranqueoCampos::hueco, orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::retranqueo})
      .field(RetranqueoCampos::altura, longitudProteccion("Indique la altura del hueco [m]"))
      .field(RetranqueoCampos::anchura, longitudProteccion("Indique la anchura del hueco [m]"))
      .field(RetranqueoCampos::profundidad, longitudProteccion("Indique la profundidad del retranqueo del hueco [m]"));
}

void OtroElementoCorrectorSolar::schema(orm::ClassBuilder& b) {
  // The fields carry the names of the computed correctors of the other kinds, so an opening reads
  // every kind's correctors alike.
  b.registry()
      .link(OtroElementoCorrectorSolarCampos::hueco,
            orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::otroElementoControlSolar})
      .field(OtroElementoCorrectorSolarCampos::correctorFactorSolarInvierno,
             factorCorrector("Corrector factor solar invierno"))
      .field(OtroElementoCorrectorSolarCampos::correctorFactorSolarVerano,
             factorCorrector("Corrector factor solar verano"));
}

void LamasHorizontales::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(LamasHorizontalesCampos::hueco,
            orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::lamasHorizontales})
      .field(LamasHorizontalesCampos::angulo, anguloProteccion("Indique el ángulo de inclinación [º]"))
      .field(LamasHorizontalesCampos::transmisividad, fraccionLama("Indique la transmisividad de la lama []"))
      .field(LamasHorizontalesCampos::reflectividad, fraccionLama("Indique la reflectividad de la lama []"));
}

void LamasVerticales::schema(orm::ClassBuilder& b) {
  b.registry()
      .link(LamasVerticalesCampos::hueco,
            orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::lamasVerticales})
      .field(LamasVerticalesCampos::angulo, anguloProteccion("Indique el ángulo de orientación [º]"))
      .field(LamasVerticalesCampos::transmisividad, fraccionLama("Indique la transmisividad de la lama []"))
      .field(LamasVerticalesCampos::reflectividad, fraccionLama("Indique la reflectividad de la lama []"));
}

void Lucernario::schema(orm::ClassBuilder& b) {
  // Dimensions X, Y and Z of the well, in metres.
  b.registry()
      .link(LucernarioCampos::hueco, orm::OneToOneField{.model = "Hueco", .related_name = HuecoCampos::lucernario})
      .field(LucernarioCampos::altura, dimensionLucernario("Dimensión X [m]"))
      .field(LucernarioCampos::anchura, dimensionLucernario("Dimensión Y [m]"))
      .field(LucernarioCampos::profundidad, dimensionLucernario("Dimensión Z [m]"));
}

}  // namespace model
