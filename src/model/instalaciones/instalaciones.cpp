// Declarations of the installations, the generators' base, the hot-water tanks and the constant-efficiency equipment: choice lists, checks, schemas and entries.
#include "model/instalaciones/instalaciones.hpp"

#include <string>

#include "model/instalaciones/declarations.hpp"
#include "model/instalaciones/generadores_documentos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {
namespace {

using namespace orm;

// The stored member holds these texts themselves, and `tipoGenerador()` turns one back into its
// enum value through the same table: "Efecto Joule" reads as `TipoGenerador::EfectoJoule`. A text
// respelled in the table would leave values stored under the old spelling reading as no type at
// all.
Value tiposGenerador() { return textosDe<TipoGenerador>(); }

// No enum or `orm::Choice` table stands behind these texts, unlike the generator types: the text
// itself is the value, so respelling an entry changes what counts as a valid choice.
Value tiposAislamientoDeposito() {
  return Value::makeList({"Poliuretano Rígido", "Espuma de Poliuretano", "Poliuretano Proyectado", "Resina de Melanina",
                          "Espuma de Polietileno", "Lana de Vidrio", "Poliestireno", "Lana Mineral",
                          "Espuma Elastomérica", "Silicato de Calcio"});
}

// Volume and multiplier of the estimated and default tanks: both modes size the tank from them.
void volumenYMultiplicador(ClassBuilder& b) {
  // The lower bound is exclusive for both: a volume of 0.0 is refused and 0.1 passes. Neither
  // field has a default, so a tank of these modes is incomplete until both are given.
  b.field(DepositoAcumulacion::volumen,
          FloatField{.verbose_name = "Volumen (m3)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(DepositoAcumulacion::multiplicador,
             FloatField{.verbose_name = "Multiplicador", .minNoPuedeSerIgual = 0.0, .required = true});
}

// The members of each service: its known efficiency and its seasonal efficiency.
struct MiembrosServicio {
  // Pointers to the handles, which are static constants of the generator class, so they stay valid
  // for as long as the schema's functions may use them.
  const EquipoGeneracion::H::Real* rendConocido;
  const EquipoGeneracion::H::Computed<Value>* rendEst;
};
// The rows must stay in the order of `Servicio`, because `de()` uses the enum's number as the
// index: `Servicio::Ref` is 2 and gives `rendRefConocido` with `rendEstRef`. A row out of place
// would check or show one service's efficiency under another's name.
constexpr MiembrosServicio kMiembros[] = {
    {&EquipoGeneracion::rendACSConocido, &EquipoGeneracion::rendEstACS},
    {&EquipoGeneracion::rendCalConocido, &EquipoGeneracion::rendEstCal},
    {&EquipoGeneracion::rendRefConocido, &EquipoGeneracion::rendEstRef},
};
const MiembrosServicio& de(Servicio s) { return kMiembros[static_cast<std::size_t>(s)]; }

// The high temperature's own checks, then the low one's, then the order of the two: a low
// temperature out of range is reported on its own field only.
orm::Messages validadorTemperaturaAlta(const DepositoAcumulacion& d) {
  orm::Messages propios = d.errores(DepositoAcumulacion::temperaturaAlta);
  if (!propios.empty()) return propios;
  if (!d.errores(DepositoAcumulacion::temperaturaBaja).empty()) return {};
  // Equal temperatures fail too: 80 over 60 passes, 60 over 60 does not. Both fields are required,
  // so by this point an empty one has already ended the check.
  if (d.at(DepositoAcumulacion::temperaturaAlta) <= d.at(DepositoAcumulacion::temperaturaBaja))
    return {"La temperatura alta (ºC) debe ser superior a la temperatura baja (ºC)"};
  return {};
}

// A covered service's efficiency is required and checked; an uncovered one is not looked at. The
// requirement holds for this one check: the shared declaration stays as declared.
orm::Messages validadorRendimiento(const EquipoGeneracion& equipo, Servicio s) {
  if (!equipo.cubre(s)) return {};
  // The field is declared optional because a generator need not cover every service. With heating
  // alone covered, `rendCalConocido` must be given while the hot-water and cooling ones may stay
  // empty.
  return equipo.errores(*de(s).rendConocido, {.required = true});
}

// The `tipo` field accepts any of the listed generator types; this check narrows it to the one
// type this class can be. A text outside the list gives no type, so it also ends in the message.
orm::Messages validadorTipoRendimientoConstante(const EquipoGeneracion& equipo) {
  // Taken as the raw value rather than the enum, so that the message can show what the member
  // holds even when that is not one of the known types.
  const Value tipo = equipo.value(EquipoGeneracion::tipo);
  if (equipo.tipoGenerador() == TipoGenerador::RendimientoConstante) return {};
  return {"El tipo de generador (" + core::hostText(tipo) + ") no está bien definido."};
}

}  // namespace

Value combustiblesEquipoGeneracion() { return orm::choiceList<tarvo::Combustible>(); }

// An installation hangs from a project or from an improvement measure, and neither link is marked
// as required here: it is `instalaciones::padre` that raises an error when both are missing.
// `padre` and `proyectoPadre` are two names for that same result. Names may repeat, since `nombre`
// is declared as not unique.
void Instalacion::schema(ClassBuilder& b) {
  b.registry()
      .entry(kCopiaConInstalacion)
      .link(proyecto, ForeignKey{.model = "Proyecto", .related_name = Proyecto::instalaciones})
      .link(medida,
            ForeignKey{.model = "MedidaMejoraInstalaciones", .related_name = MedidaMejoraInstalaciones::instalaciones})
      .field(nombre, CharField{.verbose_name = "Nombre", .required = true, .unico = false})
      .link(zona, ForeignKey{.model = "Zona", .related_name = Zona::instalaciones})
      .field(datosOriginalTarvo, ListField{.required = false})
      .computed(padre, [](const Model& r) { return Value(&instalaciones::padre(static_cast<const Instalacion&>(r))); })
      .computed(proyectoPadre,
                [](const Model& r) { return Value(&instalaciones::padre(static_cast<const Instalacion&>(r))); })
      .computed(resultados,
                [](const Model& r) { return instalaciones::resultados(static_cast<const Instalacion&>(r)); })
      .computed(nombreZona,
                [](const Model& r) { return instalaciones::nombreZona(static_cast<const Instalacion&>(r)); });
  // Listed in `Servicio` order, as the loop picks each handle by the service's number.
  const H::Computed<double>* consumos[] = {&consumoACS, &consumoCal, &consumoRef};
  // Each function captures its service by value because it runs long after the loop has ended.
  // `consumo` is virtual, so this single declaration gives each kind's own consumption.
  for (Servicio s : kServicios)
    b.computed(*consumos[static_cast<std::size_t>(s)],
               [s](const Model& r) { return static_cast<const Instalacion&>(r).consumo(s); });
  b.attribute(modoDefinicion);
}

void EquipoGeneracion::schema(ClassBuilder& b) {
  // A new generator covers nothing: its three flags start false and its areas at 0.0. The fuel
  // starts as natural gas, but the type has no default and must be given.
  b.registry()
      .field(servicioACS, BooleanField{.val = false, .verbose_name = "Cubre el servicio de ACS"})
      .field(servicioCal, BooleanField{.val = false, .verbose_name = "Cubre el servicio de Calefacción"})
      .field(servicioRef, BooleanField{.val = false, .verbose_name = "Cubre el servicio de Refrigeración"})
      .field(supACS,
             FloatField{.val = 0.0, .verbose_name = "Superficie cubierta de ACS [m²]", .min = 0.0, .required = false})
      .field(supCal,
             FloatField{
                 .val = 0.0, .verbose_name = "Superficie cubierta de calefacción [m²]", .min = 0.0, .required = false})
      .field(
          supRef,
          FloatField{
              .val = 0.0, .verbose_name = "Superficie cubierta de refrigeración [m²]", .min = 0.0, .required = false})
      .field(combustible, ChoiceField{.val = std::string(orm::choiceText(tarvo::Combustible::GasNatural)),
                                      .verbose_name = "Combustible",
                                      .choices = combustiblesEquipoGeneracion(),
                                      .required = true})
      .field(tipo, ChoiceField{.verbose_name = "Tipo de generador", .choices = tiposGenerador(), .required = true})
      .computed(codigoInstalacion, [](const Model& r) { return static_cast<const Instalacion&>(r).tipoInstalacion(); })
      .computed(superficieTotal, instalaciones::deFamilia(&EquipoGeneracion::superficieTotalM2))
      .operations({"getServiciosCubiertosDesdeDatosOriginalTarvo", "getSuperficiesCubiertasDesdeDatosOriginalTarvo",
                   "getArrayCobertura", "getArrayRendimientosEstacionales", "importarDeTarvo",
                   "exportarAAplicacionTarvo"});
  // This array and the next share one index, so both must follow `Servicio`: with i = 1 the
  // heating service fills `porcCubiertaCal` and `porcCubiertaGlobalCal`.
  const H::Computed<double>* porcentajes[] = {&porcCubiertaACS, &porcCubiertaCal, &porcCubiertaRef};
  const H::Computed<double>* globales[] = {&porcCubiertaGlobalACS, &porcCubiertaGlobalCal, &porcCubiertaGlobalRef};
  for (Servicio s : kServicios) {
    const auto i = static_cast<std::size_t>(s);
    b.computed(*porcentajes[i], [s](const Model& r) { return static_cast<const EquipoGeneracion&>(r).porcCubierta(s); });
    b.computed(*globales[i],
               [s](const Model& r) { return static_cast<const EquipoGeneracion&>(r).porcCubiertaGlobal(s); });
  }
  // The generator's end of the one-to-one link that the tank's schema declares; that link names
  // this same handle as its `related_name`, so the two have to agree.
  b.related(depositoAcumulacion);
}

void DepositoAcumulacion::schema(ClassBuilder& b) {
  // The default pair, 60 and 80, already meets the rule that the high temperature exceeds the low
  // one. The order check hangs from the high temperature alone, so a wrong pair is reported once,
  // on that field.
  b.registry()
      .entry(kCopiaConInstalacion)
      .link(equipoGeneracion,
            OneToOneField{.model = "EquipoGeneracion", .related_name = EquipoGeneracion::depositoAcumulacion})
      .field(temperaturaBaja, FloatField{.val = 60.0,
                                         .verbose_name = "Temperatura baja (ºC) de funcionamiento del depósito",
                                         .min = 0.0,
                                         .max = 1000.0,
                                         .required = true})
      .field(temperaturaAlta, FloatField{.val = 80.0,
                                         .verbose_name = "Temperatura alta (ºC) de funcionamiento del depósito",
                                         .min = 0.0,
                                         .max = 1000.0,
                                         .required = true})
      .hook(temperaturaAlta, instalaciones::deFamilia(&validadorTemperaturaAlta))
      .computed(uA, instalaciones::deFamilia(&DepositoAcumulacion::uAWK));
  b.attribute(datosOriginalTarvo);
}

// The known mode re-declares both working temperatures with its own defaults, above 0 ºC and at
// most 100 ºC; they replace the base's for this mode only.
void DepositoAcumulacionConocido::schema(ClassBuilder& b) {
  // The defaults change together so that they still pass the inherited order check, 62 being above
  // 58. The coefficient must be above 0 and may reach 100 itself.
  b.bases<DepositoAcumulacion>()
      .entry(kDepositoConocido)
      .field(DepositoAcumulacion::uAConocida,
             FloatField{.verbose_name = "Transmitancia térmica de la superficie [W/m²K] por metros "
                                        "cuadrados de superficie de envolvente",
                        .max = 100.0,
                        .minNoPuedeSerIgual = 0.0,
                        .required = true})
      .field(DepositoAcumulacion::temperaturaAlta, FloatField{.val = 62.0,
                                                              .verbose_name = "Temperatura alta de acumulación",
                                                              .max = 100.0,
                                                              .minNoPuedeSerIgual = 0.0,
                                                              .required = true})
      .field(DepositoAcumulacion::temperaturaBaja, FloatField{.val = 58.0,
                                                              .verbose_name = "Temperatura baja de acumulación",
                                                              .max = 100.0,
                                                              .minNoPuedeSerIgual = 0.0,
                                                              .required = true});
}

// The temperatures are not declared again, so this mode keeps the base's 60 and 80 with their
// limit of 1000. On top of the size it requires the insulation's thickness and material.
void DepositoAcumulacionEstimado::schema(ClassBuilder& b) {
  b.bases<DepositoAcumulacion>().entry(kDepositoEstimado);
  volumenYMultiplicador(b);
  b.field(DepositoAcumulacion::espesorAislamiento,
          FloatField{.verbose_name = "Espesor del aislamiento (m)", .minNoPuedeSerIgual = 0.0, .required = true})
      .field(
          DepositoAcumulacion::tipoAislamiento,
          ChoiceField{.verbose_name = "Tipo de aislamiento", .choices = tiposAislamientoDeposito(), .required = true});
}

// Size is all this mode asks for; the insulation fields are not declared for it, and its
// temperatures are the base's.
void DepositoAcumulacionDefecto::schema(ClassBuilder& b) {
  b.bases<DepositoAcumulacion>().entry(kDepositoDefecto);
  volumenYMultiplicador(b);
}

namespace {

// Nothing is calculated in this mode: the seasonal efficiency is the known one, so a known heating
// value of 92.0 is also what `rendEstCal` gives.
Value rendEstConstante(const EquipoGeneracion& g, Servicio s) { return instalaciones::rendimientoConocido(g, s); }

}  // namespace

// Its construction runs after the generator's, so a `tipo` given at construction does not
// survive: a constant-efficiency generator is of that type until a reader sets the real one.
const ModoGenerador kModoRendimientoConstante{
    .construir = &instalaciones::construirRendimientoConstante,
    .rendEst = &rendEstConstante,
    .rendimientos = &instalaciones::rendimientosConstantes,
    .cola = &instalaciones::rendimientosConstantes,
    .importarCola = &instalaciones::importarRendimientosConstantes,
    // No gbXML loop: a Quenta record of its own.
    .exportarAXML = &generadores_documentos::exportarRendimientoConstanteAXML,
    .reprConNombre = true,
};

void EquipoRendimientoConstante::schema(ClassBuilder& b) {
  // The efficiency handles belong to the general generator class, but it is here that they become
  // fields. They are optional in the declaration, and the hooks added below make them required for
  // covered services.
  b.bases<Instalacion, EquipoGeneracion>()
      .registry()
      .entry(kModoRendimientoConstante)
      .field(EquipoGeneracion::rendACSConocido,
             FloatField{.verbose_name = "rendACSConocido", .min = 0.0, .required = false})
      .field(EquipoGeneracion::rendCalConocido,
             FloatField{.verbose_name = "rendCalConocido", .min = 0.0, .required = false})
      // The label is the host's, truncated as it stands.
      .field(EquipoGeneracion::rendRefConocido,
             FloatField{.verbose_name = "rendRefConocid", .min = 0.0, .required = false})
      .hook(EquipoGeneracion::tipo, instalaciones::deFamilia(&validadorTipoRendimientoConstante))
      .operations({"importarDeTarvoDatosConcretos", "getDatosConcretosParaExportarAAplicacionTarvo"});
  // One pass per service ties the known efficiency to its check and the seasonal one to its value,
  // both through the same row of `kMiembros`.
  for (Servicio s : kServicios) {
    b.hook(*de(s).rendConocido, [s](const Model& r) {
      return validadorRendimiento(static_cast<const EquipoGeneracion&>(r), s);
    });
    b.computed(*de(s).rendEst,
               [s](const Model& r) { return static_cast<const EquipoGeneracion&>(r).valorRendEst(s); });
  }
}

// Each class comes after the bases its schema names: the installation, then the generator, then
// the constant-efficiency equipment, and the bare tank before its three modes.
void declareInstalacionesBase(Module& m) {
  m.declare<Instalacion>();
  m.declare<EquipoGeneracion>();
  m.declare<DepositoAcumulacion>();
  m.declare<DepositoAcumulacionConocido>();
  m.declare<DepositoAcumulacionEstimado>();
  m.declare<DepositoAcumulacionDefecto>();
  m.declare<EquipoRendimientoConstante>();
}

const ConjuntoMedidaMejora* Instalacion::conjuntoRegistro() const {
  // The set is reached in two steps, installation to measure and measure to set. A project's own
  // installation has no measure, so it stops at the first step and gives null.
  const MedidaMejoraInstalaciones* m = parent(Instalacion::medida);
  return m ? m->parent(MedidaMejora::conjunto) : nullptr;
}

}  // namespace model
