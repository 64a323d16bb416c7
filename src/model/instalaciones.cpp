// Declarations of the installations base, the storage tanks and the constant-efficiency equipment.
#include "model/instalaciones.hpp"

#include <string>

#include "model/declarations.hpp"
#include "model/medidas.hpp"
#include "model/proyecto.hpp"
#include "model/zonas.hpp"

namespace model {
namespace {

using namespace orm;

// Generator types as the host spells them ("Maquina" without accent in the first chiller type).
Value tiposGenerador() {
  return Value::makeList({"Caldera Estándar", "Caldera Condensación", "Caldera Baja Temperatura", "Bomba de Calor",
                          "Bomba de Calor - Caudal Ref. Variable", "Efecto Joule", "Equipo de Rendimiento Constante",
                          "Maquina frigorífica", "Máquina frigorífica - Caudal Ref. Variable"});
}

Value tiposAislamientoDeposito() {
  return Value::makeList({"Poliuretano Rígido", "Espuma de Poliuretano", "Poliuretano Proyectado", "Resina de Melanina",
                          "Espuma de Polietileno", "Lana de Vidrio", "Poliestireno", "Lana Mineral",
                          "Espuma Elastomérica", "Silicato de Calcio"});
}

// Volume and multiplier of the estimated and default tanks: both modes size the tank from them.
void volumenYMultiplicador(ClassBuilder& b) {
  b.field(VolumenDepositoCampos::volumen,
          FloatField{.verbose_name = "Volumen (m3)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(VolumenDepositoCampos::multiplicador,
             FloatField{.verbose_name = "Multiplicador", .minNoPuedeSerIgual = 0.0, .required = true});
}

}  // namespace

Value filaOriginalInstalacion(const Model& instalacion) {
  return instalacion.value(DatosTarvoCampos::datosOriginalTarvo);
}

ServiciosCubiertos serviciosGenerador(const Model& generador) {
  return {generador.getOr(EquipoGeneracionCampos::servicioACS, false),
          generador.getOr(EquipoGeneracionCampos::servicioCal, false),
          generador.getOr(EquipoGeneracionCampos::servicioRef, false)};
}

void ponerServiciosGenerador(Model& generador, ServiciosCubiertos servicios) {
  generador.set(EquipoGeneracionCampos::servicioACS, servicios.acs);
  generador.set(EquipoGeneracionCampos::servicioCal, servicios.cal);
  generador.set(EquipoGeneracionCampos::servicioRef, servicios.ref);
}

std::optional<std::string_view> codigoDeServicios(ServiciosCubiertos servicios) {
  for (const CodigoServicio& c : kCodigosServicio)
    if (c.servicios == servicios) return c.codigo;
  return std::nullopt;
}

std::optional<ServiciosCubiertos> serviciosDeCodigo(const Value& codigo) {
  // The codes are plain ASCII, so a host byte text compares as it stands.
  const std::string* texto = codigo.isText() ? &codigo.text() : codigo.isBytes() ? &codigo.bytesData() : nullptr;
  if (!texto) return std::nullopt;
  for (const CodigoServicio& c : kCodigosServicio)
    if (c.codigo == *texto) return c.servicios;
  return std::nullopt;
}

Value celdaFilaTarvo(const Model& instalacion, std::size_t posicion) {
  const Value fila = instalacion.value(DatosTarvoCampos::datosOriginalTarvo);
  if (fila.isList() || fila.isTuple()) {
    const core::List& celdas = fila.items();
    if (posicion < celdas.size()) return celdas[posicion];
  }
  // The name as the user reads it (a host byte text decoded); a name of another kind tells nothing.
  const Value nombre = instalacion.value(InstalacionCampos::nombre);
  const std::string quien =
      nombre.isText() || nombre.isBytes() ? "«" + instalacion.at(InstalacionCampos::nombre) + "»" : "sin nombre";
  const std::string falta = fila.isList() || fila.isTuple()
                                ? "no tiene la posición " + std::to_string(posicion) + ": su longitud es " +
                                      std::to_string(fila.items().size())
                                : "no es una lista";
  throw core::FileError("El archivo de proyecto está dañado: la fila de Tarvo de la instalación " + quien + " (" +
                        instalacion.cls().name() + ") " + falta);
}

Value combustiblesEquipoGeneracion() {
  return Value::makeList({"Gas Natural", "Gasóleo-C", "Electricidad", "GLP", "Carbón", "Biocarburante",
                          "Biomasa/Renovable", "BiomasaDens"});
}

void Instalacion::schema(ClassBuilder& b) {
  b.registry()
      .link(InstalacionCampos::proyecto, ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::instalaciones})
      .link(InstalacionCampos::medida, ForeignKey{.model = "MedidaMejoraInstalaciones",
                                                  .related_name = MedidaMejoraInstalacionesCampos::instalaciones})
      .field(InstalacionCampos::nombre, CharField{.verbose_name = "Nombre", .required = true, .unico = false})
      .link(InstalacionCampos::zona, ForeignKey{.model = "Zona", .related_name = ZonaCampos::instalaciones})
      .field(DatosTarvoCampos::datosOriginalTarvo, ListField{.required = false});
  b.attribute(InstalacionCampos::modoDefinicion);
}

void EquipoGeneracion::schema(ClassBuilder& b) {
  b.registry()
      .field(EquipoGeneracionCampos::servicioACS,
             BooleanField{.val = false, .verbose_name = "Cubre el servicio de ACS"})
      .field(EquipoGeneracionCampos::servicioCal,
             BooleanField{.val = false, .verbose_name = "Cubre el servicio de Calefacción"})
      .field(EquipoGeneracionCampos::servicioRef,
             BooleanField{.val = false, .verbose_name = "Cubre el servicio de Refrigeración"})
      .field(EquipoGeneracionCampos::supACS,
             FloatField{.val = 0.0, .verbose_name = "Superficie cubierta de ACS [m²]", .min = 0.0, .required = false})
      .field(EquipoGeneracionCampos::supCal,
             FloatField{
                 .val = 0.0, .verbose_name = "Superficie cubierta de calefacción [m²]", .min = 0.0, .required = false})
      .field(
          EquipoGeneracionCampos::supRef,
          FloatField{
              .val = 0.0, .verbose_name = "Superficie cubierta de refrigeración [m²]", .min = 0.0, .required = false})
      .field(EquipoGeneracionCampos::combustible, ChoiceField{.val = "Gas Natural",
                                                              .verbose_name = "Combustible",
                                                              .choices = combustiblesEquipoGeneracion(),
                                                              .required = true})
      .field(EquipoGeneracionCampos::tipo,
             ChoiceField{.verbose_name = "Tipo de generador", .choices = tiposGenerador(), .required = true})
      .computed(EquipoGeneracionCampos::tipoInstalacion,
                [](const Model& r) {
                  const auto codigo = codigoDeServicios(serviciosGenerador(r));
                  return codigo ? Value(std::string(*codigo)) : Value();
                })
      .operations({"getServiciosCubiertosDesdeDatosOriginalTarvo"});
  b.related(EquipoGeneracionCampos::depositoAcumulacion);
}

void DepositoAcumulacion::schema(ClassBuilder& b) {
  b.registry()
      .link(DepositoAcumulacionCampos::equipoGeneracion,
            OneToOneField{.model = "EquipoGeneracion", .related_name = EquipoGeneracionCampos::depositoAcumulacion})
      .field(DepositoAcumulacionCampos::temperaturaBaja,
             FloatField{.val = 60.0,
                        .verbose_name = "Temperatura baja (ºC) de funcionamiento del depósito",
                        .min = 0.0,
                        .max = 1000.0,
                        .required = true})
      .field(DepositoAcumulacionCampos::temperaturaAlta,
             FloatField{.val = 80.0,
                        .verbose_name = "Temperatura alta (ºC) de funcionamiento del depósito",
                        .min = 0.0,
                        .max = 1000.0,
                        .required = true});
  b.attribute(DatosTarvoCampos::datosOriginalTarvo);
}

// The known mode re-declares both working temperatures with its own defaults, above 0 ºC and at
// most 100 ºC; they replace the base's for this mode only.
void DepositoAcumulacionConocido::schema(ClassBuilder& b) {
  b.bases<DepositoAcumulacion>()
      .field(DepositoAcumulacionConocidoCampos::uAConocida,
             FloatField{.verbose_name = "Transmitancia térmica de la superficie [W/m²K] por metros "
                                        "cuadrados de superficie de envolvente",
                        .max = 100.0,
                        .minNoPuedeSerIgual = 0.0,
                        .required = true})
      .field(DepositoAcumulacionCampos::temperaturaAlta, FloatField{.val = 62.0,
                                                                    .verbose_name = "Temperatura alta de acumulación",
                                                                    .max = 100.0,
                                                                    .minNoPuedeSerIgual = 0.0,
                                                                    .required = true})
      .field(DepositoAcumulacionCampos::temperaturaBaja, FloatField{.val = 58.0,
                                                                    .verbose_name = "Temperatura baja de acumulación",
                                                                    .max = 100.0,
                                                                    .minNoPuedeSerIgual = 0.0,
                                                                    .required = true});
}

void DepositoAcumulacionEstimado::schema(ClassBuilder& b) {
  b.bases<DepositoAcumulacion>();
  volumenYMultiplicador(b);
  b.field(DepositoAcumulacionEstimadoCampos::espesorAislamiento,
          FloatField{.verbose_name = "Espesor del aislamiento (m)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(
          DepositoAcumulacionEstimadoCampos::tipoAislamiento,
          ChoiceField{.verbose_name = "Tipo de aislamiento", .choices = tiposAislamientoDeposito(), .required = true});
}

void DepositoAcumulacionDefecto::schema(ClassBuilder& b) {
  b.bases<DepositoAcumulacion>();
  volumenYMultiplicador(b);
}

void EquipoRendimientoConstante::schema(ClassBuilder& b) {
  b.bases<Instalacion, EquipoGeneracion>()
      .registry()
      .field(EquipoRendimientoConstanteCampos::rendACSConocido,
             FloatField{.verbose_name = "rendACSConocido", .min = 0.0, .required = false})
      .field(EquipoRendimientoConstanteCampos::rendCalConocido,
             FloatField{.verbose_name = "rendCalConocido", .min = 0.0, .required = false})
      // The label is the host's, truncated as it stands.
      .field(EquipoRendimientoConstanteCampos::rendRefConocido,
             FloatField{.verbose_name = "rendRefConocid", .min = 0.0, .required = false});
}

void declareInstalacionesBase(Module& m) {
  m.declare<Instalacion>();
  m.declare<EquipoGeneracion>();
  m.declare<DepositoAcumulacion>();
  m.declare<DepositoAcumulacionConocido>();
  m.declare<DepositoAcumulacionEstimado>();
  m.declare<DepositoAcumulacionDefecto>();
  m.declare<EquipoRendimientoConstante>();
}

}  // namespace model
