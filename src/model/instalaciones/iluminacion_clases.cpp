// The lighting modes' entries, and the lighting and primary-air record classes as rows (bases,
// fields, entries, checks).
#include "model/instalaciones/iluminacion.hpp"
#include "tarvo/host.hpp"

namespace model {

using orm::BooleanField;
using orm::ChoiceField;
using orm::FloatField;

// The lighting modes are spelled apart from the other installations': no blank before the
// parenthesis and a lower-case "ensayado".
const ModoIluminacion Iluminacion::kConocida{"Conocido(ensayado/justificado)", &Iluminacion::potenciaConocidaW,
                                             kDatosConocida, &orm::info<IluminacionConocida>};
// Modes are told apart by the address of these objects (modo() == &kEstimada), so each must stay a
// single object and never be copied into another entry. The text is matched exactly against the
// calculationType of a Quenta record to choose the class to import.
const ModoIluminacion Iluminacion::kEstimada{"Estimado", &Iluminacion::potenciaEstimadaW, kDatosEstimada,
                                             &orm::info<IluminacionEstimada>};

namespace {
// Only records of the family's classes reach its schemas' hooks and computed members.
const Iluminacion& iluminacion(const Model& r) { return static_cast<const Iluminacion&>(r); }
const AirePrimario& aire(const Model& r) { return static_cast<const AirePrimario&>(r); }
}  // namespace

// No mode entry is registered here, so modo() is null for a record of this class itself. The modes
// below add their entry and the one field each needs.
void Iluminacion::schema(orm::ClassBuilder& b) {
  b.bases<Instalacion>().registry();
  b.field(iluminanciaMediaHorizontal,
          FloatField{.verbose_name = "Iluminancia media horizontal [Lux]", .min = 0.0, .required = true});
  b.field(controlDeLaIluminacion,
          BooleanField{
              .val = false, .verbose_name = "¿Existe regulación de la iluminación por luz natural?", .required = true});
  b.field(superficie, FloatField{.verbose_name = "Superficie iluminada [m²]", .min = 0.0, .required = true});
  // The regulated part of the lit area carries the lit area's own label.
  b.field(superficieConControlIluminacion,
          FloatField{.val = 0.0, .verbose_name = "Superficie iluminada [m²]", .min = 0.0, .required = false});
  // Optional: the Quenta writer takes an unset flag as "False".
  b.field(esZonaRepresentacion, BooleanField{.val = false, .verbose_name = "¿Es zona de representación?"});
  // The host's lists are read while the schema is built, so the host must be available by then. A
  // chosen activity also needs a word in the exchange table, or the Quenta writer refuses the
  // record.
  b.field(actividad, ChoiceField{.verbose_name = "Actividad",
                                 .choices = firstItems(tarvo::host().listados().tablaZona1),
                                 .required = true});
  // The computed members call the same methods as the host row writer, so both give the same
  // figures.
  b.computed(potencia, [](const Model& r) { return iluminacion(r).potenciaW(); });
  b.computed(veei, [](const Model& r) { return iluminacion(r).veeiW(); });
  b.computed(potenciaReal, [](const Model& r) { return iluminacion(r).potenciaRealW(); });
  // The same code as tipoInstalacion() and position 1 of the host row; the three have to agree.
  b.computed(codigoInstalacion, [](const Model&) { return Value("iluminacion"); });
  b.hook(actividad, [](const Model& r) { return iluminacion(r).validarActividad(); });
  b.hook(controlDeLaIluminacion, [](const Model& r) { return iluminacion(r).validarControl(); });
  b.hook(superficieConControlIluminacion, [](const Model& r) { return iluminacion(r).validarSuperficieControl(); });
}

void IluminacionConocida::schema(orm::ClassBuilder& b) {
  // This is the entry modo() returns, and through it the class gets its power method and its
  // columns for the mode data.
  b.bases<Iluminacion>().registry().entry(Iluminacion::kConocida);
  // The handle is declared in Iluminacion, but the field belongs to this mode: check modo() before
  // using it, as the gbXML reader does.
  b.field(Iluminacion::potenciaInstalada,
          FloatField{.verbose_name = "Potencia instalada [W]", .min = 0.0, .required = true});
}

void IluminacionEstimada::schema(orm::ClassBuilder& b) {
  b.bases<Iluminacion>().registry().entry(Iluminacion::kEstimada);
  // As with the activity, a lamp on the host's list must also be in the exchange table to be
  // written to gbXML.
  b.field(Iluminacion::tipoLampara, ChoiceField{.verbose_name = "Tipo de lámpara",
                                                .choices = firstItems(tarvo::host().listados().listaTipoEquipo),
                                                .required = true});
}

void AirePrimario::schema(orm::ClassBuilder& b) {
  b.bases<Instalacion>().registry();
  b.field(caudal, FloatField{.verbose_name = "Caudal ventilación (m3/h)", .min = 0.0, .required = false});
  b.field(tieneRecuperadorDeCalor,
          BooleanField{.val = false, .verbose_name = "Tiene recuperador de calor", .required = true});
  // A seasonal efficiency in percent.
  b.field(rendEstRecuperador,
          FloatField{
              .verbose_name = "Rendimiento estacional Recuperador (%)", .min = 0.0, .max = 100.0, .required = false});
  b.computed(caudalEquivalente, [](const Model& r) { return aire(r).caudalEquivalenteM3h(); });
  // Both fields are optional by declaration, so anything further asked of them comes from these
  // checks.
  b.hook(caudal, [](const Model& r) { return aire(r).validarCaudal(); });
  b.hook(rendEstRecuperador, [](const Model& r) { return aire(r).validarRendimiento(); });
}

void declareIluminacionAirePrimario(orm::Module& m) {
  // The base is declared ahead of the two modes, whose schemas name it in bases<Iluminacion>().
  m.declare<Iluminacion>();
  m.declare<IluminacionConocida>();
  m.declare<IluminacionEstimada>();
  m.declare<AirePrimario>();
}

}  // namespace model
