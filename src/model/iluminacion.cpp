// Schemas of the lighting and primary-air classes.
#include "model/iluminacion.hpp"

#include "tarvo/host.hpp"

namespace model {

using orm::BooleanField;
using orm::ChoiceField;
using orm::FloatField;

double potenciaRealIluminacion(const Model& iluminacion) {
  if (iluminacion.getOr(IluminacionCampos::controlDeLaIluminacion, false))
    throw core::InternalError("the daylight regulation of lighting is not available in this build");
  const double superficie = iluminacion.at(IluminacionCampos::superficie);
  const double regulada = iluminacion.at(IluminacionCampos::superficieConControlIluminacion);
  // Without regulation the daylight factor is 1. A last step that cannot be done gives 0.0, as the
  // host's own calculation does: a lit area of 0, an installed power that cannot be told.
  if (superficie == 0.0) return 0.0;
  // Estimated lighting takes its power from the host's lamp table, which this build does not have.
  if (!iluminacion.cls().declares(IluminacionConocidaCampos::potencia)) return 0.0;
  try {
    const double potencia = iluminacion.get(IluminacionConocidaCampos::potencia);
    return potencia * ((superficie - regulada) + regulada * 1.0) / superficie;
  } catch (const core::UserDataError&) {
    return 0.0;
  }
}

void Iluminacion::schema(orm::ClassBuilder& b) {
  b.bases<Instalacion>().registry();
  b.field(IluminacionCampos::iluminanciaMediaHorizontal,
          FloatField{.verbose_name = "Iluminancia media horizontal [Lux]", .min = 0.0, .required = true});
  b.field(IluminacionCampos::controlDeLaIluminacion,
          BooleanField{
              .val = false, .verbose_name = "¿Existe regulación de la iluminación por luz natural?", .required = true});
  b.field(IluminacionCampos::superficie,
          FloatField{.verbose_name = "Superficie iluminada [m²]", .min = 0.0, .required = true});
  // The regulated part of the lit area carries the lit area's own label.
  b.field(IluminacionCampos::superficieConControlIluminacion,
          FloatField{.val = 0.0, .verbose_name = "Superficie iluminada [m²]", .min = 0.0, .required = false});
  b.field(IluminacionCampos::esZonaRepresentacion,
          BooleanField{.val = false, .verbose_name = "¿Es zona de representación?"});
  b.field(IluminacionCampos::actividad, ChoiceField{.verbose_name = "Actividad",
                                                    .choices = firstItems(tarvo::host().listados().tablaZona1),
                                                    .required = true});
  b.computed(IluminacionCampos::potenciaReal, potenciaRealIluminacion);
}

void IluminacionConocida::schema(orm::ClassBuilder& b) {
  b.bases<Iluminacion>().registry();
  b.field(IluminacionConocidaCampos::potenciaInstalada,
          FloatField{.verbose_name = "Potencia instalada [W]", .min = 0.0, .required = true});
  b.computed(IluminacionConocidaCampos::potencia,
             [](const Model& r) { return r.at(IluminacionConocidaCampos::potenciaInstalada); });
}

void IluminacionEstimada::schema(orm::ClassBuilder& b) {
  b.bases<Iluminacion>().registry();
  b.field(IluminacionEstimadaCampos::tipoLampara,
          ChoiceField{.verbose_name = "Tipo de lámpara",
                      .choices = firstItems(tarvo::host().listados().listaTipoEquipo),
                      .required = true});
}

void AirePrimario::schema(orm::ClassBuilder& b) {
  b.bases<Instalacion>().registry();
  b.field(AirePrimarioCampos::caudal,
          FloatField{.verbose_name = "Caudal ventilación (m3/h)", .min = 0.0, .required = false});
  b.field(AirePrimarioCampos::tieneRecuperadorDeCalor,
          BooleanField{.val = false, .verbose_name = "Tiene recuperador de calor", .required = true});
  // A seasonal efficiency in percent.
  b.field(AirePrimarioCampos::rendEstRecuperador,
          FloatField{
              .verbose_name = "Rendimiento estacional Recuperador (%)", .min = 0.0, .max = 100.0, .required = false});
}

void declareIluminacionAirePrimario(orm::Module& m) {
  m.declare<Iluminacion>();
  m.declare<IluminacionConocida>();
  m.declare<IluminacionEstimada>();
  m.declare<AirePrimario>();
}

}  // namespace model
