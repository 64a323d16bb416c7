// Floors over outside air and floors on the ground.
#include "model/suelos.hpp"

#include <string>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/cerramiento.hpp"
#include "model/cerramiento_documentos.hpp"
#include "model/fachadas.hpp"
#include "model/funciones.hpp"
#include "tarvo/host.hpp"

namespace model {

namespace suelos {
namespace {

using C = CerramientoCampos;
using E = CerramientoEstimadoCampos;
using SE = SueloExteriorEstimadaCampos;

constexpr std::string_view kFila = filas::kFilaEnvolvente;
constexpr std::size_t kDatosConcretos = 9;

Value suelo(const Value& /*celda*/) { return Value("Suelo"); }

const filas::Columna kColumnasSuelo[] = {{5, &C::orientacion, {&suelo, &suelo}}};

using cerramientos::oNulo;
using cerramientos::textoNumero;
const core::List& cola(const Value& fila) { return cerramientos::colaFilaTarvo(fila); }

Value dosDecimales(const std::optional<double>& v) { return v ? Value(core::num::fixed(*v, 2)) : Value(""); }

}  // namespace

std::span<const filas::Columna> columnasFila() { return kColumnasSuelo; }

Value datosTablasExteriorEstimada(const Model& r) {
  const Value aislamiento = r.value(E::definidoPorTipoAislamiento).truthy()
                                ? Value::makeList({r.value(E::tipoAislamiento), r.value(E::espesorAislamiento),
                                                   r.value(E::conductividadAislamiento)})
                                : Value::makeList({r.value(E::resistenciaAislamiento)});
  return Value::makeList(
      {r.value(SE::tipoForjado), r.value(SE::piezasDeEntrevigado), r.value(E::tieneAislamiento), aislamiento});
}

PropiedadesTermicas propiedadesExteriorEstimada(const Model& r) {
  // The host's tables take the mode as "Estimado", not as the element stores it.
  const core::ObjectPtr valores = tarvo::host().tablasValores(r.value(C::tipo), r.value(C::enContactoCon),
                                                              datosTablasExteriorEstimada(r), "Estimado");
  const cerramientos::ValoresTablas v = cerramientos::valoresTablas(valores);
  return {tarvo::host().cerramientosExteriores(v.UCerramiento, "HorizontalFlujoDescendente"), v.densidad};
}

Value datosConcretosExteriorEstimada(const Model& r) {
  const Value tiene = r.value(E::tieneAislamiento);
  return Value::makeList(
      {r.value(SE::tipoForjado), r.value(SE::piezasDeEntrevigado), tiene.isNull() ? Value(false) : tiene,
       r.value(E::definidoPorTipoAislamiento), !r.value(E::definidoPorTipoAislamiento).truthy(),
       r.value(E::tipoAislamiento).isNull() ? Value("") : r.value(E::tipoAislamiento),
       textoNumero(r.value(E::espesorAislamiento)), textoNumero(r.value(E::conductividadAislamiento)),
       textoNumero(r.value(E::resistenciaAislamiento))});
}

void importarDatosConcretosExteriorEstimada(Model& r, const Value& fila) {
  const core::List& d = cola(fila);
  const auto en = [&](std::size_t k, const orm::Handle& h) -> const Value& {
    return filas::celda(d, k, kFila, r.label(h));
  };
  r.set(SE::tipoForjado, oNulo(en(0, SE::tipoForjado)));
  r.set(SE::piezasDeEntrevigado, oNulo(en(1, SE::piezasDeEntrevigado)));
  r.set(E::tieneAislamiento, oNulo(en(2, E::tieneAislamiento)));
  r.set(E::definidoPorTipoAislamiento, oNulo(en(3, E::definidoPorTipoAislamiento)));
  r.set(E::tipoAislamiento, oNulo(en(5, E::tipoAislamiento)));
  if (!r.value(E::tieneAislamiento).truthy()) return;
  if (r.value(E::definidoPorTipoAislamiento).truthy()) {
    r.set(E::espesorAislamiento, flotante(en(6, E::espesorAislamiento)));
    if (r.value(E::tipoAislamiento) == Value("Otro"))
      r.set(E::conductividadAislamiento, flotante(en(7, E::conductividadAislamiento)));
    return;
  }
  r.set(E::resistenciaAislamiento, flotante(en(8, E::resistenciaAislamiento)));
}

Value datosConcretosExteriorConocida(const Model& r) {
  const PropiedadesTermicas p = orm::as<FamiliaCerramiento>(&r)->calculoPropiedadesTermicas();
  const bool porCapas = r.value(C::definidoPorCapas).truthy();
  return Value::makeList({!porCapas, porCapas, dosDecimales(p.U), dosDecimales(p.masaM2)});
}

void importarDatosConcretosExteriorConocida(Model& r, const Value& fila) {
  // The flag of given values first, then the flag of layers (written for the host, never read).
  cerramientos::importarDeTarvoConocido(r, fila, {.posicionDados = 0, .posicionU = 2, .compruebaU = false});
}

namespace {
using H = cerramientos::HijoRegistro;
// An unset insulation flag is written "False", as an uninsulated floor.
const H kRegistroExteriorEstimada[] = {
    {"SlabType", &SE::tipoForjado, H::Cuando::TieneValor, H::Forma::Texto},
    {"SlabHollowBlockType", &SE::piezasDeEntrevigado, H::Cuando::TieneValor, H::Forma::Texto},
    {"InsulationIsPresent", &E::tieneAislamiento, H::Cuando::Siempre, H::Forma::Booleano},
    {"InsulationType", &E::tipoAislamiento, H::Cuando::Aislado, H::Forma::Texto},
    {"Thickness", &E::espesorAislamiento, H::Cuando::Aislado, H::Forma::Numero, "Meters"},
    {"R-value", &E::resistenciaAislamiento, H::Cuando::Aislado, H::Forma::Numero, "SquareMeterKPerW"},
};
}  // namespace

// The calculation type is the masculine form documents already carry, not the class name.
void registroExteriorEstimada(const Model& r, core::xml::Element& elementoPadre) {
  cerramientos::exportarRegistroAXML(r, elementoPadre, "SueloExteriorEstimado", kRegistroExteriorEstimada);
}

void registroExteriorConocida(const Model& r, core::xml::Element& elementoPadre) {
  fachadas::registroConocido(r, elementoPadre);
}

Value datosTablasTerrenoDefecto(const Model& r) {
  // One depth boundary everywhere: at most 0.5 m is a slab.
  constexpr double kProfundidadSolera = 0.5;
  Value datos = cerramientos::datosTablasDefecto(r);
  const std::optional<double> profundidad = r.get(SueloTerrenoCampos::profundidad);
  datos.list().at(2) = Value(profundidad && *profundidad > kProfundidadSolera ? "+0.5" : "-0.5");
  return datos;
}

}  // namespace suelos

using namespace orm;

void SueloExteriorDefecto::schema(ClassBuilder& b) { b.bases<CerramientoDefecto>(); }

void SueloExteriorConocida::schema(ClassBuilder& b) { b.bases<CerramientoConocido>(); }

// Replaces the insulation types of `CerramientoEstimado` with a list that also admits an unknown
// insulation.
void SueloExteriorEstimada::schema(ClassBuilder& b) {
  b.bases<CerramientoEstimado>()
      .field(SueloExteriorEstimadaCampos::tipoForjado,
             ChoiceField{.verbose_name = "Tipos de forjado",
                         .choices = Value::makeList({"Unidireccional", "Reticular", "Losa", "De Madera"}),
                         .required = true})
      .field(SueloExteriorEstimadaCampos::piezasDeEntrevigado,
             ChoiceField{.verbose_name = "Piezas que conforman el entrevigado",
                         .choices = Value::makeList({"Cerámicas", "De Hormigón", "Recuperables"}),
                         .required = true})
      .field(CerramientoEstimadoCampos::tipoAislamiento,
             ChoiceField{.verbose_name = "Tipo de aislamiento",
                         .choices = Value::makeList({"EPS", "XPS", "MW", "PUR", "Otro", "Desconocido"}),
                         .required = false});
}

void SueloTerreno::schema(ClassBuilder& b) {
  b.field(SueloTerrenoCampos::profundidad, FloatField{.verbose_name = "Profundidad", .required = true});
}

void SueloTerrenoConocido::schema(ClassBuilder& b) {
  b.bases<CerramientoConocido>();
  b.attribute(SueloTerrenoCampos::perimetro);
}

void SueloTerrenoDefecto::schema(ClassBuilder& b) { b.bases<SueloTerreno, CerramientoDefecto>(); }

// Its reader of the exchange documents keeps on it what other elements keep in fields: the layered
// construction, the given U and the mass.
void SueloTerrenoEstimado::schema(ClassBuilder& b) {
  b.bases<SueloTerreno, Cerramiento>()
      .attribute(CerramientoConocidoCampos::uConocida)
      .attribute(CerramientoConocidoCampos::masaM2Conocida)
      .attribute(CerramientoLeidoCampos::sistemaConstructivo)
      .field(SueloTerrenoEstimadoCampos::tieneAislamiento,
             BooleanField{.val = false, .verbose_name = "Indique si tiene aislamiento la solera.", .required = true})
      .field(SueloTerrenoCampos::perimetro,
             FloatField{.verbose_name = "Perímetro de la solera en contacto con el exterior", .required = true})
      .field(SueloTerrenoEstimadoCampos::tipoInstalacionAislamiento,
             ChoiceField{.verbose_name = "Tipo de instalación del aislamiento: continuo o perimetral",
                         .choices = Value::makeList({"Continuo", "Perimetral"}),
                         .required = false})
      .field(SueloTerrenoEstimadoCampos::modoDefinirResistencia,
             ChoiceField{.verbose_name = "La resistencia del aislamiento es conocida o no conocida.",
                         .choices = Value::makeList({"Conocida", "No conocida"}),
                         .required = false})
      .field(SueloTerrenoEstimadoCampos::espesorAislamiento,
             FloatField{
                 .verbose_name = "Espesor del valor de aislamiento [m].", .min = 0.0, .max = 1.0, .required = false})
      .field(SueloTerrenoEstimadoCampos::resistenciaAislamiento,
             FloatField{.verbose_name = "Resistencia del aislamiento [m²K/W].", .min = 0.0, .required = false})
      .field(SueloTerrenoEstimadoCampos::definidoPorEspesorAislamiento,
             BooleanField{.val = false, .verbose_name = "La resistencia está definida por espesor.", .required = false})
      .field(SueloTerrenoEstimadoCampos::resistenciaForjado,
             FloatField{.verbose_name = "Resistencia del forjado [m²K/W].", .min = 0.0, .required = false});
}

void declareSuelos(Module& m) {
  m.declare<SueloExteriorDefecto>();
  m.declare<SueloExteriorConocida>();
  m.declare<SueloExteriorEstimada>();
  m.declareMixin<SueloTerreno>();
  m.declare<SueloTerrenoConocido>();
  m.declare<SueloTerrenoDefecto>();
  m.declare<SueloTerrenoEstimado>();
}

}  // namespace model
