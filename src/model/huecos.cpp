// Schemas of the openings and their definition modes, and the declaration of the openings family.
#include "model/huecos.hpp"

#include "model/cerramiento.hpp"
#include "model/declarations.hpp"
#include "model/medidas.hpp"
#include "model/protecciones.hpp"
#include "model/proyecto.hpp"
#include "model/zonas.hpp"

namespace model {

namespace {

// The glass and frame values, through the opening family.
void valoresModo(orm::ClassBuilder& b) {
  // Each handler casts the record to FamiliaHueco and puts the question to it, so the three
  // definition modes register identical handlers and the answer comes from the record itself. The
  // cast result is dereferenced at once, which makes it a precondition that a class calling this
  // helper in its schema belongs to the opening family.
  b.computed(ValoresModoCampos::Uvidrio, [](const Model& r) { return orm::as<FamiliaHueco>(&r)->Uvidrio(); })
      .computed(ValoresModoCampos::Gvidrio, [](const Model& r) { return orm::as<FamiliaHueco>(&r)->Gvidrio(); })
      .computed(ValoresModoCampos::Umarco, [](const Model& r) { return orm::as<FamiliaHueco>(&r)->Umarco(); });
}

// Both estimated modes, PuertaEstimada and HuecoEstimado, take their frame choices from this one
// list, so a text changed here changes for doors and windows together. HuecoConocido has no frame
// type: it holds the frame's transmittance as a number instead.
Value tiposMarco() { return Value::makeList({"Metálico sin RPT", "Metálico con RPT", "PVC", "Madera"}); }

}  // namespace

// The enclosure decides the result, not the opening: an opening in an enclosure of type "Cubierta"
// gives "Techo" whatever orientation text that enclosure has, and in one of another type it gives
// the enclosure's own text.
std::optional<std::string> orientacionHueco(const Model& hueco) {
  // The opening must already be linked to its enclosure. Hueco::schema declares that link as
  // required, and there is no branch here for an opening without one.
  const FamiliaCerramiento& cerramiento = hueco.at(HuecoCampos::cerramiento);
  // The family reference gives the enclosure's behaviour, while its stored type is read from the
  // record behind it, hence recordOf. The test is an exact text comparison and has to come before
  // the general answer, or roof openings would get the enclosure's orientation text.
  if (orm::recordOf(&cerramiento)->get(CerramientoCampos::tipo) == "Cubierta") return "Techo";
  return cerramiento.orientacionTexto();
}

// Declares what all the definition modes share, since each of them names Hueco as its base. Scales
// differ between neighbouring fields: porcMarco is a percentage from 0 to 100, so a frame covering
// a quarter of the opening is 25.0, while absortividad is a fraction from 0 to 1. The computed
// handlers write model:: before the function names so that the free functions are called and not a
// class member of the same name.
void Hueco::schema(orm::ClassBuilder& b) {
  // Project and enclosure are required links, but the set of improvement measures is not, so an
  // opening may exist without belonging to one.
  b.registry()
      // The host opening object a record stands for; set per record by construction and the host
      // exchange, never owned.
      .setting(DatosTarvoCampos::datosOriginalTarvo, Value())
      // Whoever copies an opening copies its solar protections onto the new opening itself.
      .setting(orm::setting::duplicarDescendientes, false)
      .link(HuecoCampos::proyecto,
            orm::ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::huecos, .required = true})
      .link(HuecoCampos::cerramiento,
            orm::ForeignKey{.model = "Cerramiento", .related_name = CerramientoCampos::huecos, .required = true})
      .link(HuecoCampos::conjunto,
            orm::ForeignKey{
                .model = "ConjuntoMedidaMejora", .related_name = ConjuntoMedidaMejoraCampos::huecos, .required = false})
      .field(HuecoCampos::nombre, orm::CharField{.verbose_name = "Nombre", .required = true})
      .field(HuecoCampos::superficie, orm::FloatField{.verbose_name = "Superficie [m²]", .min = 0.0, .required = false})
      // Given by the dimensions when all three are there; required otherwise.
      .hook(HuecoCampos::superficie, validadorSuperficie)
      .field(HuecoCampos::longitud, orm::FloatField{.verbose_name = "Longitud", .min = 0.0, .required = false})
      .field(HuecoCampos::altura, orm::FloatField{.verbose_name = "Altura [m]", .min = 0.0, .required = false})
      .field(HuecoCampos::multiplicador,
             orm::FloatField{.val = 1.0, .verbose_name = "Multiplicador", .min = 0.0, .required = true})
      .field(HuecoCampos::porcMarco, orm::FloatField{.val = 0.0,
                                                     .verbose_name = "Porcentaje ocupado por el marco[%]",
                                                     .min = 0.0,
                                                     .max = 100.0,
                                                     .required = true})
      // m³/h per m² of opening at 100 Pa.
      .field(HuecoCampos::permeabilidad,
             orm::FloatField{.val = 27.0,
                             .verbose_name = "Valor permeabilidad huecos [m³/h - m²- 100 Pa]",
                             .min = 0.0,
                             .required = true})
      .field(
          HuecoCampos::absortividad,
          orm::FloatField{
              .val = 0.75, .verbose_name = "Absortividad solar del marco []", .min = 0.0, .max = 1.0, .required = true})
      .link(HuecoCampos::patronSombra,
            orm::ForeignKey{.model = "PatronSombra", .related_name = PatronSombraCampos::huecos})
      .field(HuecoCampos::tieneDobleVentana,
             orm::BooleanField{.val = false, .verbose_name = "Indique si hay doble ventana.", .required = true})
      .field(HuecoCampos::CTE2020_cumpleHE1_ULimite, orm::BooleanField{.verbose_name = "Cumple HE1 - Ulímite"})
      .field(HuecoCampos::CTE2020_HE1_ULimite, orm::FloatField{.verbose_name = "U límite"})
      .field(HuecoCampos::CTE2020_HE1_modificado,
             orm::BooleanField{.val = true,
                               .verbose_name = "¿El hueco ha sido modificado en la comprobación de la transmitancia?"})
      .field(HuecoCampos::CTE2020_HE1_modificadoPermeabilidad,
             orm::BooleanField{.val = true,
                               .verbose_name = "¿El hueco ha sido modificado en la comprobación de la permeabilidad?"})
      .field(HuecoCampos::CTE2020_cumpleHE1_permeabilidadAire,
             orm::BooleanField{.verbose_name = "Cumple permeabilidad aire"})
      .field(HuecoCampos::CTE2020_HE1_permeabilidadAireLimite,
             orm::FloatField{.verbose_name = "Permeabilidad aire límite>    Q1"})
      .field(HuecoCampos::CTE2020_cumpleHE1_relacionCambioAire,
             orm::BooleanField{.verbose_name = "Cumple relacion al cambio de aire"})
      // W/m²; no value means the opening has no such setting.
      .field(HuecoCampos::umbralActivacionProteccionSolar,
             orm::ChoiceField{
                 .verbose_name = "Umbral de radiación incidente sobre el hueco para que se bajen las persinas (W/m²)",
                 .choices = Value::makeList({Value(), 200.0, 300.0, 500.0})})
      .field(HuecoCampos::colorPersiana,
             orm::ChoiceField{.val = "blanco",
                              .verbose_name = "Color de la persiana del hueco",
                              .choices = Value::makeList({"blanco", "pastel", "oscuro", "negro"})})
      .computed(HuecoCampos::orientacion, [](const Model& r) { return orm::as<FamiliaHueco>(&r)->orientacion(); })
      .computed(HuecoCampos::Uhueco, [](const Model& r) { return model::Uhueco(r); })
      .computed(HuecoCampos::factorSolarHuecoVerano, [](const Model& r) { return model::factorSolarHuecoVerano(r); })
      .computed(HuecoCampos::anguloOrientacion, [](const Model& r) { return model::anguloOrientacion(r); })
      .computed(HuecoCampos::anguloInclinacion, [](const Model& r) { return model::anguloInclinacion(r); })
      .computed(HuecoCampos::irradiacionSolarMesJulio,
                [](const Model& r) { return model::irradiacionSolarMesJulio(r); })
      .computed(HuecoCampos::tieneElementosProteccionSolar,
                [](const Model& r) { return model::tieneElementosProteccionSolar(r); })
      .computed(HuecoCampos::tieneElementosProteccionSolarParaExportacionAAplicacionTarvo,
                [](const Model& r) { return model::tieneElementosProteccionSolarParaExportacionAAplicacionTarvo(r); })
      .computed(HuecoCampos::elementosProteccionSolar,
                [](const Model& r) {
                  // Wraps the protections one by one in the order the free function returns them;
                  // an opening with none gives an empty list, not a null value.
                  core::List l;
                  for (Model* p : model::elementosProteccionSolar(r)) l.push_back(Value(p));
                  // The local list is not used again, so it is moved into the result.
                  return Value::makeList(std::move(l));
                })
      .computed(HuecoCampos::correctorFactorSolar, [](const Model& r) { return model::correctorFactorSolar(r); })
      .computed(HuecoCampos::correctorFactorSolarInvierno,
                [](const Model& r) { return model::correctorFactorSolarInvierno(r); })
      .computed(HuecoCampos::correctorFactorSolarVerano,
                [](const Model& r) { return model::correctorFactorSolarVerano(r); })
      .operations({"exportarAXML", "exportarAGbXML", "duplicar", "importarDesdeQuentaATarvo", "importarDimensiones",
                   "importarDeTarvoElementosProteccionSolar", "exportarAAplicacionTarvoElementosProteccionSolar",
                   "importarDeTarvo", "exportarAAplicacionTarvo", "calculoCumple_CTE2020_HE1_Ulimite",
                   "getCTE2020_HE1_ULimite", "calculoCumple_CTE2020_HE1_permeabilidadAire",
                   "getCTE2020_HE1_permeabilidadAireLimite"});
  // The seven solar protection handles are registered by handle alone: unlike the links above,
  // they state no target model, related name or required flag.
  b.related(HuecoCampos::toldo);
  b.related(HuecoCampos::voladizo);
  b.related(HuecoCampos::retranqueo);
  b.related(HuecoCampos::otroElementoControlSolar);
  b.related(HuecoCampos::lamasHorizontales);
  b.related(HuecoCampos::lamasVerticales);
  b.related(HuecoCampos::lucernario);
  // Registered as an attribute and not as a field, so no default, label or list of choices is
  // stated for it here.
  b.attribute(HuecoCampos::tipo);
}

// A door is described by its frame type only and has no glass type, yet it registers the same
// three glass and frame values as the windows, so code reading them need not tell doors apart.
void PuertaEstimada::schema(orm::ClassBuilder& b) {
  b.bases<Hueco>().field(PuertaEstimadaCampos::tipoMarco,
                         orm::ChoiceField{.verbose_name = "Tipo de marco", .choices = tiposMarco(), .required = true});
  valoresModo(b);
  // Operations are listed by text, so renaming one means changing its text here too. The two
  // conversions to a known opening appear only in the estimated modes.
  b.operations({"duplicar", "exportarAXML", "importarDeTarvoDatosConcretos", "convertirAHuecoConocido",
                "convertirAHuecoConocidoDatosConcretos", "exportarAAplicacionTarvo"});
}

// Glass and frame are both picked from closed lists, and both are required with no default stated.
void HuecoEstimado::schema(orm::ClassBuilder& b) {
  b.bases<Hueco>()
      .field(HuecoEstimadoCampos::tipoVidrio,
             orm::ChoiceField{.verbose_name = "Tipo de vidrio",
                              .choices = Value::makeList({"Simple", "Doble", "Doble bajo emisivo"}),
                              .required = true})
      .field(HuecoEstimadoCampos::tipoMarco,
             orm::ChoiceField{.verbose_name = "Tipo de marco", .choices = tiposMarco(), .required = true});
  valoresModo(b);
  // This list has no "duplicar", unlike those of the door and the known opening; the name stands
  // in the list of the base, Hueco.
  b.operations({"exportarAXML", "importarDeTarvoDatosConcretos", "convertirAHuecoConocido",
                "convertirAHuecoConocidoDatosConcretos", "exportarAAplicacionTarvo"});
}

// The entered numbers carry the suffix Conocido because Uvidrio, Gvidrio and Umarco are already
// the names of the computed values. Only the frame has a default, 5.7; the two glass values are
// required without one.
void HuecoConocido::schema(orm::ClassBuilder& b) {
  // Transmittances in W/m²K; the solar factor is a fraction.
  b.bases<Hueco>()
      .field(HuecoConocidoCampos::UvidrioConocido,
             orm::FloatField{.verbose_name = "Transmitancia térmica del vidrio [W/m²K]", .min = 0.0, .required = true})
      .field(HuecoConocidoCampos::GvidrioConocido,
             orm::FloatField{.verbose_name = "Factor solar del vidrio", .min = 0.0, .max = 1.0, .required = true})
      .field(HuecoConocidoCampos::UmarcoConocido,
             orm::FloatField{
                 .val = 5.7, .verbose_name = "Transmitancia térmica del marco [W/m²K]", .min = 0.0, .required = true});
  valoresModo(b);
  b.operations({"duplicar", "importarDeTarvoDatosConcretos", "exportarAAplicacionTarvo"});
}

// Hueco is declared ahead of the three modes that name it as their base. Its schema also refers by
// text to Proyecto, Cerramiento, ConjuntoMedidaMejora and PatronSombra, which this function does
// not declare.
void declareHuecos(orm::Module& m) {
  m.declare<Hueco>();
  m.declare<PuertaEstimada>();
  m.declare<HuecoEstimado>();
  m.declare<HuecoConocido>();
  // From here on come the solar protections, seven classes alongside the seven handles registered
  // with related in Hueco::schema.
  m.declare<Toldo>();
  m.declare<Voladizo>();
  m.declare<Retranqueo>();
  // The class says CorrectorSolar where the opening's handle says ControlSolar, so a text search
  // for one does not find the other.
  m.declare<OtroElementoCorrectorSolar>();
  m.declare<LamasHorizontales>();
  m.declare<LamasVerticales>();
  m.declare<Lucernario>();
}

}  // namespace model
