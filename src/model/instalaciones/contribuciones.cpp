// The energy contributions: schema, classification, contribution per service and host row.
#include "model/instalaciones/contribuciones.hpp"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/host.hpp"

namespace model {

using orm::ChoiceField;
using orm::FloatField;
using CE = ContribucionEnergetica;

namespace {

std::string nombreDe(const Value& nombre) {
  return nombre.isText() || nombre.isBytes() ? "«" + core::hostText(nombre) + "»" : "sin nombre";
}

// --- Classification ---

// Python's `x != 0.0`: a value that is not a number differs too.
bool distintoDeCero(const Model& r, const CE::H::Real& h) { return !(r.value(h) == Value(0.0)); }

bool renovable(const Model& r) {
  for (const CE::H::Real* h : {&CE::porcACS, &CE::porcCal, &CE::porcRef})
    if (distintoDeCero(r, *h)) return true;
  return false;
}

bool generaEnergia(const Model& r) {
  for (const CE::H::Real* h : {&CE::energiaGenerada, &CE::calorRecuperadoACS, &CE::calorRecuperadoCal,
                             &CE::frioRecuperado, &CE::energiaConsumida})
    if (distintoDeCero(r, *h)) return true;
  return false;
}

bool solarTermicaACS(const Model& r) {
  return renovable(r) && !generaEnergia(r) && !distintoDeCero(r, CE::porcCal) &&
         !distintoDeCero(r, CE::porcRef);
}

// --- Contribution per service ---

struct ServicioContribucion {
  const CE::H::Real* recuperado;  // kWh
  const CE::H::Real* porcentaje;  // % of the gross demand
  tarvo::Cifra demanda;           // the results' gross demand, kWh/m²
};
constexpr ServicioContribucion kACS{&CE::calorRecuperadoACS, &CE::porcACS, tarvo::Cifra::ddaBrutaACS};
constexpr ServicioContribucion kCal{&CE::calorRecuperadoCal, &CE::porcCal, tarvo::Cifra::ddaBrutaCal};
constexpr ServicioContribucion kRef{&CE::frioRecuperado, &CE::porcRef, tarvo::Cifra::ddaBrutaRef};

// Reclaimed energy per m² of the project plus the renewable share of the gross demand.
double consumoDelServicio(const ContribucionEnergetica& r, const ServicioContribucion& s) {
  const Model& proyecto = instalaciones::padre(r);
  const double superficie = proyecto.at(Proyecto::superficie);
  if (superficie == 0.0)
    throw core::UserDataError("No se puede calcular la contribución de la instalación " +
                              nombreDe(r.value(Instalacion::nombre)) + ": el dato «" +
                              proyecto.label(Proyecto::superficie) + "» del proyecto es nulo");
  const double porRecuperacion = r.at(*s.recuperado) / superficie;
  const Value resultados = instalaciones::resultados(r);
  // A measure's set holds no results until it is rated.
  if (const Model* conjunto = instalaciones::conjuntoMedida(r); conjunto && resultados.isNull())
    throw core::UserDataError("El conjunto de medidas de mejora «" +
                              core::hostText(conjunto->value(ConjuntoMedidaMejora::nombre)) +
                              "» aún no se ha calificado");
  const std::optional<double> demanda = tarvo::leeCifras(resultados, "de la calificación")[s.demanda];
  // A building the host could not rate has no figures.
  if (!demanda)
    throw core::UserDataError("La calificación no da la demanda «" + std::string(tarvo::nombre(s.demanda)) +
                              "» que necesita la instalación " + nombreDe(r.value(Instalacion::nombre)));
  return porRecuperacion + r.at(*s.porcentaje) * *demanda / 100.0;
}

}  // namespace

double ContribucionEnergetica::consumo(Servicio servicio) const {
  switch (servicio) {
    case Servicio::ACS:
      return consumoDelServicio(*this, kACS);
    case Servicio::Cal:
      return consumoDelServicio(*this, kCal);
    case Servicio::Ref:
      break;
  }
  return consumoDelServicio(*this, kRef);
}

namespace {

// --- Fuel check ---

// The fuel must be one of the host's when energy is consumed; otherwise anything goes.
orm::Messages validadorCombustible(const ContribucionEnergetica& r) {
  const Value consumida = r.value(CE::energiaConsumida);
  if (consumida.isNumber() && consumida.asReal() > 0.0) return r.errores(CE::combustible, {.required = true});
  return {};
}

// --- Host row ---

constexpr std::size_t kPosNombre = 0;
constexpr std::size_t kPosTipo = 1;
constexpr std::size_t kPosPorcentajes = 2;
constexpr std::size_t kPosEnergias = 3;
constexpr std::size_t kPosIndicadores = 4;
constexpr std::size_t kPosZona = 5;
constexpr std::size_t kLongitudFila = 6;
// The renewable-share list ends in a flag the host reads and we never do.
constexpr std::size_t kLongitudPorcentajes = 4;
constexpr std::size_t kLongitudEnergias = 6;

bool textoVacio(const Value& v) { return (v.isText() && v.text().empty()) || (v.isBytes() && v.bytesData().empty()); }

// An empty cell is 0; anything else a number with a decimal point.
Value leerCantidad(const Value& celda) { return textoVacio(celda) ? Value(0.0) : Value(flotante(celda)); }
// A share keeps twelve significant digits, an energy one decimal; 0 is left empty.
Value escribirPorcentaje(const Value& v) { return v == Value(0.0) ? Value("") : Value(core::num::pyStr(v.asReal())); }
Value escribirEnergia(const Value& v) { return v == Value(0.0) ? Value("") : Value(core::num::fixed(v.asReal(), 1)); }
// An empty fuel text is no fuel, both ways.
Value leerCombustible(const Value& celda) { return textoVacio(celda) ? Value() : celda; }
Value escribirCombustible(const Value& v) { return v.isNull() ? Value("") : v; }

constexpr filas::Conversion kPorcentaje{&leerCantidad, &escribirPorcentaje};
constexpr filas::Conversion kEnergia{&leerCantidad, &escribirEnergia};
constexpr filas::Conversion kCombustible{&leerCombustible, &escribirCombustible};

const filas::Columna kColumnasFila[] = {{kPosNombre, &Instalacion::nombre}};
// Within the list at position 2.
const filas::Columna kColumnasPorcentajes[] = {
    {0, &CE::porcACS, kPorcentaje}, {1, &CE::porcCal, kPorcentaje}, {2, &CE::porcRef, kPorcentaje}};
// Within the list at position 3.
const filas::Columna kColumnasEnergias[] = {
    {0, &CE::energiaGenerada, kEnergia},    {1, &CE::calorRecuperadoACS, kEnergia},
    {2, &CE::calorRecuperadoCal, kEnergia}, {3, &CE::frioRecuperado, kEnergia},
    {4, &CE::energiaConsumida, kEnergia},   {5, &CE::combustible, kCombustible}};

// A list of `n` empty texts.
core::List vacios(std::size_t n) { return core::List(n, Value("")); }

// Reads the contribution's host row, positions named as the host numbers them ("3.4").
class LectorFila {
 public:
  LectorFila(const Model& r, const Value& fila) : r_(r), fila_(fila) {}

  // The cells of the row, or of the list at position `lista` of it.
  const core::List& celdas(std::optional<std::size_t> lista = std::nullopt) const {
    if (!fila_.isList() && !fila_.isTuple()) throw error("no es una lista");
    if (!lista) return fila_.items();
    const Value& v = celda(fila_.items(), *lista, std::to_string(*lista), "");
    if (!v.isList() && !v.isTuple())
      throw error("tiene en la posición " + std::to_string(*lista) + " «" + core::hostText(v) + "» y no una lista");
    return v.items();
  }

  const Value& celda(const core::List& celdas, std::size_t i, const std::string& posicion,
                     const std::string& etiqueta) const {
    if (i < celdas.size()) return celdas[i];
    throw error("no tiene la posición " + posicion + (etiqueta.empty() ? "" : " («" + etiqueta + "»)"));
  }

  // Each column of the table, read from the cells of the list at `lista` (or of the row) and paired
  // with its member.
  void leer(std::span<const filas::Columna> tabla, std::optional<std::size_t> lista,
            std::vector<std::pair<const orm::Handle*, Value>>& out) const {
    const core::List& c = celdas(lista);
    for (const filas::Columna& col : tabla) {
      const std::string posicion =
          (lista ? std::to_string(*lista) + "." : std::string()) + std::to_string(col.posicion);
      const std::string etiqueta = r_.label(*col.miembro);
      const Value& v = celda(c, col.posicion, posicion, etiqueta);
      if (!col.conversion.leer) {
        out.emplace_back(col.miembro, v);
        continue;
      }
      try {
        out.emplace_back(col.miembro, col.conversion.leer(v));
      } catch (const core::ValueError&) {
        throw error("tiene en la posición " + posicion + " («" + etiqueta + "») «" + core::hostText(v) +
                    "», que no es un número");
      } catch (const core::FileError&) {
        // A cell of another kind than a number or a text (none, a list) is no number either.
        if (v.isNull()) throw error("no tiene valor en la posición " + posicion + " («" + etiqueta + "»)");
        throw error("tiene en la posición " + posicion + " («" + etiqueta + "») «" + core::hostText(v) +
                    "», que no es un número");
      }
    }
  }

  core::UserDataError error(const std::string& que) const {
    const Value nombre = (fila_.isList() || fila_.isTuple()) && !fila_.items().empty() ? fila_.items()[0] : Value();
    return core::UserDataError("La fila de Tarvo de la contribución energética " + nombreDe(nombre) + " " + que);
  }

 private:
  const Model& r_;
  const Value& fila_;
};

}  // namespace

Value ContribucionEnergetica::exportarAAplicacionTarvo() {
  const ContribucionEnergetica& r = *this;
  const bool conPorcentajes = renovable(r);
  const bool energias = generaEnergia(r);

  Value porcentajes = conPorcentajes ? filas::escribir(r, kColumnasPorcentajes, kLongitudPorcentajes)
                                     : Value::makeList(vacios(kLongitudPorcentajes));
  porcentajes.list()[kLongitudPorcentajes - 1] = false;
  // Generated electricity is written even without a fuel: only the consumed energy needs one.
  Value energia = energias || !r.value(CE::combustible).isNull()
                      ? filas::escribir(r, kColumnasEnergias, kLongitudEnergias)
                      : Value::makeList(vacios(kLongitudEnergias));

  Value fila = filas::escribir(r, kColumnasFila, kLongitudFila);
  core::List& c = fila.list();
  c[kPosTipo] = kCodigoContribucion;
  c[kPosPorcentajes] = std::move(porcentajes);
  c[kPosEnergias] = std::move(energia);
  c[kPosIndicadores] = Value::makeList({conPorcentajes, energias});
  c[kPosZona] = instalaciones::nombreZona(r);
  return fila;
}

void ContribucionEnergetica::importarDeTarvo(const Value& fila) {
  filas::leerTodoONada(*this, [&] {
    ContribucionEnergetica& r = *this;
    const bool dada = !fila.isNull() && !((fila.isList() || fila.isTuple()) && fila.items().empty());
    const Value leida = dada ? fila : r.value(Instalacion::datosOriginalTarvo);
    const LectorFila lector(r, leida);
    if (leida.isNull() || ((leida.isList() || leida.isTuple()) && leida.items().empty()))
      throw core::UserDataError("La contribución energética " + nombreDe(r.value(Instalacion::nombre)) +
                                " no tiene fila de Tarvo que leer");

    std::vector<std::pair<const orm::Handle*, Value>> valores;
    lector.leer(kColumnasFila, std::nullopt, valores);
    const core::List& indicadores = lector.celdas(kPosIndicadores);
    const std::string pos = std::to_string(kPosIndicadores);
    if (lector.celda(indicadores, 0, pos + ".0", "").truthy())
      lector.leer(kColumnasPorcentajes, kPosPorcentajes, valores);
    if (lector.celda(indicadores, 1, pos + ".1", "").truthy()) lector.leer(kColumnasEnergias, kPosEnergias, valores);

    if (dada) r.set(Instalacion::datosOriginalTarvo, fila);
    for (auto& [miembro, valor] : valores) r.set(*miembro, std::move(valor));
  });
}

void ContribucionEnergetica::schema(orm::ClassBuilder& b) {
  b.bases<Instalacion>().registry();
  // Shares in percent of each service's demand; energies in kWh.
  auto optionalAmount = [&b](const CE::H::Real& name, const char* label) {
    b.field(name, FloatField{.val = 0.0, .verbose_name = label, .min = 0.0, .required = false});
  };
  optionalAmount(porcACS, "Porcentaje renovable de ACS [%]");
  optionalAmount(porcCal, "Porcentaje renovable de calefacción [%]");
  optionalAmount(porcRef, "Porcentaje renovable de refrigeración [%]");
  optionalAmount(energiaGenerada, "Energía eléctrica generada [kWh]");
  optionalAmount(calorRecuperadoACS, "Calor recuperado para ACS [kWh]");
  optionalAmount(calorRecuperadoCal, "Calor recuperado para calefacción [kWh]");
  optionalAmount(frioRecuperado, "Energía recuperada para refrigeración [kWh]");
  optionalAmount(energiaConsumida, "Energía consumida [kWh]");
  b.field(CE::combustible, ChoiceField{.verbose_name = "Combustible",
                                           .choices = firstItems(tarvo::host().listados().listadoCombustibles),
                                           .required = false})
      .hook(CE::combustible, instalaciones::deFamilia(&validadorCombustible))
      .computed(CE::checkRenovable, renovable)
      .computed(CE::checkGeneracionElectricidad, generaEnergia)
      .computed(CE::esSolarTermicaACS, solarTermicaACS)
      .computed(codigoInstalacion, [](const Model&) { return Value(kCodigoContribucion); })
      .operations({"exportarAAplicacionTarvo", "importarDeTarvo"});
}

void declareContribuciones(orm::Module& m) { m.declare<ContribucionEnergetica>(); }

}  // namespace model
