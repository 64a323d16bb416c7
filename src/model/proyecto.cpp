// The municipality registry, the host root, the installations listing base and the project.
#include "model/proyecto.hpp"

#include "model/declarations.hpp"

namespace model {
namespace {

using namespace orm;

Value he1Zones() {
  return Value::makeList({"alpha1", "alpha2", "alpha3", "alpha4", "A1", "A2", "A3", "A4", "B1", "B2",
                          "B3",     "B4",     "C1",     "C2",     "C3", "C4", "D1", "D2", "D3", "E1"});
}
Value he4Zones() { return Value::makeList({"I", "II", "III", "IV", "V"}); }
Value nbeZones() { return Value::makeList({"V", "W", "X", "Y", "Z"}); }
// The host's province names, taken once when a class is declared.
Value provincias() { return firstItems(instanciaClaseLocalizacionTarvo().getListadoProvincias()); }

}  // namespace

void LocalidadTarvo::schema(ClassBuilder& b) {
  b.registry()
      .field("nombre", CharField{.required = true})
      .field("HE1", ChoiceField{.verbose_name = "Zona HE1", .choices = he1Zones(), .required = true})
      .field("HE4", ChoiceField{.verbose_name = "Zona HE4", .choices = he4Zones(), .required = true})
      .field("NBE", ChoiceField{.verbose_name = "Zona NBE", .choices = nbeZones(), .required = true})
      .field("provincia", ChoiceField{.verbose_name = "Provincia", .choices = provincias(), .required = true});
}

void LocalidadTarvo::create(const tarvo::Localizacion& localizacion) {
  for (const Value& entry : localizacion.listadoGeneral().items()) {
    const core::List& province = entry.items();
    // A name repeated within one province gives one record; the same name in two provinces, two.
    std::vector<Value> taken;
    for (const Value& row : province.at(1).items()) {
      const core::List& r = row.items();
      if (r.size() < 4) throw core::IndexError("list index out of range");
      if (std::find(taken.begin(), taken.end(), r[0]) != taken.end()) continue;
      LocalidadTarvo* l = make<LocalidadTarvo>();
      l->set("provincia", province.at(0));
      l->set("nombre", r[0]);
      l->set("HE1", r[1]);
      l->set("NBE", r[2]);
      l->set("HE4", r[3]);
      taken.push_back(r[0]);
    }
  }
}

std::string LocalidadTarvo::repr() const {
  Value nombre = get("nombre");
  std::string ascii;
  if (nombre.isText() || nombre.isBytes())
    for (char c : nombre.isText() ? nombre.text() : nombre.bytesData())
      if (static_cast<unsigned char>(c) < 0x80) ascii += c;
  return "Municipio: " + (nombre.isText() || nombre.isBytes() ? ascii : core::toText(nombre));
}

void InstalacionesAuxiliar::schema(ClassBuilder&) {}


void Proyecto::schema(ClassBuilder& b) {
  b.bases<InstalacionesAuxiliar>()
      .registry()
      .link("tarvo", OneToOneField{.model = "Tarvo", .related_name = "proyecto"})
      .field("localidad", CharField{.verbose_name = "Localidad", .required = true})
      .field("programa",
             ChoiceField{.val = "Residencial",
                         .verbose_name = "Tipo de edificio: Residencial, pequeño terciario o gran terciario",
                         .choices = Value::makeList({"Residencial", "Pequeño Terciario", "Gran Terciario"}),
                         .required = true})
      .field("numeroVersion", FloatField{.val = 2.3, .verbose_name = "Número versión Tarvo", .required = true})
      .field("tipoEdificio",
             ChoiceField{.verbose_name = "Tipo de edificio",
                         .choices = Value::makeList({"Unifamiliar", "Bloque de Viviendas", "Vivienda Individual",
                                                     "Edificio completo", "Local"}),
                         .required = true})
      .field("perfilDeUso",
             ChoiceField{.val = "",
                         .verbose_name = "Perfil de uso",
                         .choices = Value::makeList(
                             {"Intensidad Baja - 8h", "Intensidad Media - 8h", "Intensidad Alta - 8h",
                              "Intensidad Baja - 12h", "Intensidad Media - 12h", "Intensidad Alta - 12h",
                              "Intensidad Baja - 16h", "Intensidad Media - 16h", "Intensidad Alta - 16h",
                              "Intensidad Baja - 24h", "Intensidad Media - 24h", "Intensidad Alta - 24h", ""}),
                         .required = true})
      .field("provincia", ChoiceField{.verbose_name = "Provincia", .choices = provincias(), .required = true})
      .field("superficie", FloatField{.verbose_name = "Superficie (m²)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("HE1", ChoiceField{.verbose_name = "Zona HE1", .choices = he1Zones(), .required = true})
      .field("HE4", ChoiceField{.verbose_name = "Zona HE4", .choices = he4Zones(), .required = true})
      .field("NBE", ChoiceField{.verbose_name = "Zona NBE", .choices = nbeZones(), .required = true})
      .field("alturaMediaLibre",
             FloatField{.verbose_name = "Altura media libre (m)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("numeroPlantas",
             FloatField{.verbose_name = "Número de plantas", .minNoPuedeSerIgual = 0.0, .required = true})
      .field("consumoDiarioACS",
             FloatField{.verbose_name = "Consumo diario de ACS (l/día)", .min = 0.0, .required = true})
      .field("ventilacion",
             FloatField{.verbose_name = "Ventilación del inmueble (ren/h)", .min = 0.0, .required = true})
      .field(
          "CTE2020_tipoComprobacion",
          ChoiceField{.val = "edificioNuevo",
                      .verbose_name = "Definición del tipo de verificación del CTE 20202",
                      .choices = Value::makeList({"edificioNuevo", "ampliacionMas10", "ampliacionMenos10", "cambioUso",
                                                  "reformaMas25Envolvente", "reformaMenos25Envolvente"})})
      .field("CTE2020_seHanReformadoLasInstalacionesTermicas",
             BooleanField{.val = false, .verbose_name = "¿Se han reformado las instalaciones térmicas?"})
      .field("CTE2020_cumple", BooleanField{.verbose_name = "Cumple CTE 2020"})
      .field("CTE2020_cumpleHE0", BooleanField{.verbose_name = "Cumple HE0"})
      .field("CTE2020_cumpleHE1", BooleanField{.verbose_name = "Cumple HE1"})
      .field("CTE2020_cumpleHE0_enPrimNoRen",
             BooleanField{.verbose_name = "Cumple HE0 - consumo energía primaria no renovable"})
      .field("CTE2020_HE0_enPrimNoRen", FloatField{})
      .field("CTE2020_HE0_enPrimNoRenLimite", FloatField{})
      .field("CTE2020_cumpleHE0_enPrimTotal",
             BooleanField{.verbose_name = "Cumple HE0 - consumo energía primaria total"})
      .field("CTE2020_HE0_enPrimTotal", FloatField{})
      .field("CTE2020_HE0_enPrimTotalLimite", FloatField{})
      .field("CTE2020_cumpleHE1_ULimite", BooleanField{.verbose_name = "Cumple HE1 - U límite"})
      .field("CTE2020_cumpleHE1_KLimite", BooleanField{.verbose_name = "Cumple HE1 - K límite"})
      .field("CTE2020_HE1_K", FloatField{.verbose_name = "Coeficiente global de transmisión de calor"})
      .field("CTE2020_HE1_KLimite", FloatField{.verbose_name = "Coeficiente global de transmisión de calor límite"})
      .field("CTE2020_cumpleHE1_controlSolar", BooleanField{.verbose_name = "Cumple HE1 - control solar"})
      .field("CTE2020_HE1_controlSolar", FloatField{.verbose_name = "Coeficiente control solar"})
      .field("CTE2020_HE1_controlSolarLimite", FloatField{.verbose_name = "Coeficiente control solar límite"})
      .field("CTE2020_cumpleHE1_permeabilidadAire",
             BooleanField{.verbose_name = "Cumple HE1 - permeabilidad aire límite"})
      .field("CTE2020_cumpleHE1_relacionCambioAire", BooleanField{.verbose_name = "Cumple HE1 - relación cambio aire"})
      .field("CTE2020_HE1_relacionCambioAire", FloatField{.verbose_name = "Relación cambio aire"})
      .field("CTE2020_HE1_relacionCambioAireLimite", FloatField{.verbose_name = "Relación cambio aire límite"})
      .field("CTE2020_cumpleHS1_condensacionesIntersticiales",
             BooleanField{.verbose_name = "Condensaciones intersticiales"})
      .field("umbralActivacionProteccionSolar",
             ChoiceField{.val = 300.0,
                         .verbose_name =
                             "Valor para el proyecto del umbral de radiación incidente sobre el hueco para que "
                             "se bajen las persinas (W/m²)",
                         .choices = Value::makeList({Value(), 200.0, 300.0, 500.0})})
      .field("colorPersiana", ChoiceField{.val = "blanco",
                                          .verbose_name = "Color de las persianas del proyecto",
                                          .choices = Value::makeList({"blanco", "pastel", "oscuro", "negro"})})
      .field("desnivelSobreCapitalProvincia",
             FloatField{.val = 0.0, .verbose_name = "Desnivel sobre capital de provincia (m)", .required = false})
      .field("tasaRenovacionEstimadaMedida",
             FloatField{.verbose_name = "Tasa de renovación estimada o medida", .required = false})
      .field("idReporte", CharField{.verbose_name = "id reporte datos", .required = false});
}

void declareLocalidadTarvo(Module& m) { m.declare<LocalidadTarvo>(); }

void declareProyecto(Module& m) {
  m.declare<InstalacionesAuxiliar>();
  m.declare<Tarvo>();
  m.declare<Proyecto>();
}

}  // namespace model
