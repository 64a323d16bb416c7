// Schemas of the openings and their definition modes, and the declaration of the openings family.
#include "model/huecos.hpp"

#include "model/declarations.hpp"
#include "model/protecciones.hpp"

namespace model {

namespace {

Value tiposMarco() { return Value::makeList({"Metálico sin RPT", "Metálico con RPT", "PVC", "Madera"}); }

}  // namespace

Value orientacionHueco(const Model& hueco) {
  const Model* cerramiento = hueco.parent("cerramiento");
  if (!cerramiento) throw core::AttributeError("'NoneType' object has no attribute 'tipo'");
  if (cerramiento->get("tipo") == Value("Cubierta")) return "Techo";
  return cerramiento->get("orientacion");
}

void Hueco::schema(orm::ClassBuilder& b) {
  b.registry()
      // The host opening object a record stands for; set per record by construction and the host
      // exchange, never owned.
      .setting("datosOriginalTarvo", Value())
      // Whoever copies an opening copies its solar protections onto the new opening itself.
      .setting("duplicarDescendientes", false)
      .link("proyecto", orm::ForeignKey{.model = "Proyecto", .related_name = "huecos", .required = true})
      .link("cerramiento", orm::ForeignKey{.model = "Cerramiento", .related_name = "huecos", .required = true})
      .link("conjunto", orm::ForeignKey{.model = "ConjuntoMedidaMejora", .related_name = "huecos", .required = false})
      .field("nombre", orm::CharField{.verbose_name = "Nombre", .required = true})
      .field("superficie", orm::FloatField{.verbose_name = "Superficie [m²]", .min = 0.0, .required = false})
      .field("longitud", orm::FloatField{.verbose_name = "Longitud", .min = 0.0, .required = false})
      .field("altura", orm::FloatField{.verbose_name = "Altura [m]", .min = 0.0, .required = false})
      .field("multiplicador",
             orm::FloatField{.val = 1.0, .verbose_name = "Multiplicador", .min = 0.0, .required = true})
      .field("porcMarco", orm::FloatField{.val = 0.0,
                                          .verbose_name = "Porcentaje ocupado por el marco[%]",
                                          .min = 0.0,
                                          .max = 100.0,
                                          .required = true})
      // m³/h per m² of opening at 100 Pa.
      .field("permeabilidad", orm::FloatField{.val = 27.0,
                                              .verbose_name = "Valor permeabilidad huecos [m³/h - m²- 100 Pa]",
                                              .min = 0.0,
                                              .required = true})
      .field(
          "absortividad",
          orm::FloatField{
              .val = 0.75, .verbose_name = "Absortividad solar del marco []", .min = 0.0, .max = 1.0, .required = true})
      .link("patronSombra", orm::ForeignKey{.model = "PatronSombra", .related_name = "huecos"})
      .field("tieneDobleVentana",
             orm::BooleanField{.val = false, .verbose_name = "Indique si hay doble ventana.", .required = true})
      .field("CTE2020_cumpleHE1_ULimite", orm::BooleanField{.verbose_name = "Cumple HE1 - Ulímite"})
      .field("CTE2020_HE1_ULimite", orm::FloatField{.verbose_name = "U límite"})
      .field("CTE2020_HE1_modificado",
             orm::BooleanField{.val = true,
                               .verbose_name = "¿El hueco ha sido modificado en la comprobación de la transmitancia?"})
      .field("CTE2020_HE1_modificadoPermeabilidad",
             orm::BooleanField{.val = true,
                               .verbose_name = "¿El hueco ha sido modificado en la comprobación de la permeabilidad?"})
      .field("CTE2020_cumpleHE1_permeabilidadAire", orm::BooleanField{.verbose_name = "Cumple permeabilidad aire"})
      .field("CTE2020_HE1_permeabilidadAireLimite", orm::FloatField{.verbose_name = "Permeabilidad aire límite>    Q1"})
      .field("CTE2020_cumpleHE1_relacionCambioAire",
             orm::BooleanField{.verbose_name = "Cumple relacion al cambio de aire"})
      // W/m²; no value means the opening has no such setting.
      .field("umbralActivacionProteccionSolar",
             orm::ChoiceField{
                 .verbose_name = "Umbral de radiación incidente sobre el hueco para que se bajen las persinas (W/m²)",
                 .choices = Value::makeList({Value(), 200.0, 300.0, 500.0})})
      .field("colorPersiana", orm::ChoiceField{.val = "blanco",
                                               .verbose_name = "Color de la persiana del hueco",
                                               .choices = Value::makeList({"blanco", "pastel", "oscuro", "negro"})})
      .computed({"orientacion"});
}

void PuertaEstimada::schema(orm::ClassBuilder& b) {
  b.bases<Hueco>().field("tipoMarco",
                         orm::ChoiceField{.verbose_name = "Tipo de marco", .choices = tiposMarco(), .required = true});
}

void HuecoEstimado::schema(orm::ClassBuilder& b) {
  b.bases<Hueco>()
      .field("tipoVidrio", orm::ChoiceField{.verbose_name = "Tipo de vidrio",
                                            .choices = Value::makeList({"Simple", "Doble", "Doble bajo emisivo"}),
                                            .required = true})
      .field("tipoMarco", orm::ChoiceField{.verbose_name = "Tipo de marco", .choices = tiposMarco(), .required = true});
}

void HuecoConocido::schema(orm::ClassBuilder& b) {
  // Transmittances in W/m²K; the solar factor is a fraction.
  b.bases<Hueco>()
      .field("UvidrioConocido",
             orm::FloatField{.verbose_name = "Transmitancia térmica del vidrio [W/m²K]", .min = 0.0, .required = true})
      .field("GvidrioConocido",
             orm::FloatField{.verbose_name = "Factor solar del vidrio", .min = 0.0, .max = 1.0, .required = true})
      .field("UmarcoConocido",
             orm::FloatField{
                 .val = 5.7, .verbose_name = "Transmitancia térmica del marco [W/m²K]", .min = 0.0, .required = true});
}

void declareHuecos(orm::Module& m) {
  m.declare<Hueco>();
  m.declare<PuertaEstimada>();
  m.declare<HuecoEstimado>();
  m.declare<HuecoConocido>();
  m.declare<Toldo>();
  m.declare<Voladizo>();
  m.declare<Retranqueo>();
  m.declare<OtroElementoCorrectorSolar>();
  m.declare<LamasHorizontales>();
  m.declare<LamasVerticales>();
  m.declare<Lucernario>();
}

}  // namespace model
