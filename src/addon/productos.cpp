// The catalogue records' getter tables and the two queries of the products.
#include "addon/productos.hpp"

#include <algorithm>
#include <cmath>
#include <compare>

#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace addon {
namespace {

core::Value aValor(const std::string& s) { return core::Value(s); }
core::Value aValor(double d) { return core::Value(d); }
core::Value aValor(const NumeroCatalogo& n) {
  return n.esEntero() ? core::Value(static_cast<std::int64_t>(n)) : core::Value(static_cast<double>(n));
}
core::Value aValor(const std::optional<double>& d) { return d ? core::Value(*d) : core::Value(); }
core::Value aValor(const core::Value& v) { return v; }
core::Value aValor(const std::vector<double>& v) {
  core::List l;
  l.reserve(v.size());
  for (double d : v) l.emplace_back(d);
  return core::Value::makeList(std::move(l));
}
core::Value aValor(const std::vector<core::Value>& v) { return core::Value::makeList(core::List(v.begin(), v.end())); }
template <class R>
core::Value aValor(const std::shared_ptr<R>& p) {
  return p ? core::Value(static_cast<core::RecordBase*>(p.get())) : core::Value();
}
core::Value aValor(const std::vector<ReglaVidrioPtr>& v) {
  core::List l;
  for (const auto& r : v) l.push_back(aValor(r));
  return core::Value::makeList(std::move(l));
}

template <class T, auto M>
core::Value leer(const T& r) {
  return aValor(r.*M);
}
template <class T, std::size_t I>
core::Value leerIcono(const T& r) {
  return aValor(r.iconos[I]);
}

template <class T, std::size_t N, std::size_t M>
constexpr std::array<Atributo<T>, N + M> unir(const std::array<Atributo<T>, N>& a, const std::array<Atributo<T>, M>& b) {
  std::array<Atributo<T>, N + M> r{};
  for (std::size_t i = 0; i < N; ++i) r[i] = a[i];
  for (std::size_t i = 0; i < M; ++i) r[N + i] = b[i];
  return r;
}

// The attributes every product class has, written once.
template <class T>
constexpr std::array<Atributo<T>, 11> comunesProducto() {
  return {{
      {"nombre", &leer<T, &ProductoComun::nombre>},
      {"memoria", &leer<T, &ProductoComun::memoria>},
      {"url", &leer<T, &ProductoComun::url>},
      {"caracteristicas", &leer<T, &ProductoComun::caracteristicas>},
      {"imagen", &leer<T, &ProductoComun::imagen>},
      {"icono1", &leerIcono<T, 0>},
      {"icono2", &leerIcono<T, 1>},
      {"icono3", &leerIcono<T, 2>},
      {"icono4", &leerIcono<T, 3>},
      {"icono5", &leerIcono<T, 4>},
      {"id", &leer<T, &ProductoComun::id>},
  }};
}

// The attributes both rule classes have, written once.
template <class T>
constexpr std::array<Atributo<T>, 4> comunesRegla() {
  return {{
      {"id", &leer<T, &CaracteristicasSeleccionVidrio::id>},
      {"zonaClimatica", &leer<T, &CaracteristicasSeleccionVidrio::zonaClimatica>},
      {"orientacion", &leer<T, &CaracteristicasSeleccionVidrio::orientacion>},
      {"esPremium", &leer<T, &CaracteristicasSeleccionVidrio::esPremium>},
  }};
}

using Rel = RelacionSolucionAislamientoPlacaAcabado;
using PSA = PrecioSolucionAislamiento;
using Res = CaracteristicasSeleccionVidrioResidencial;
using Ter = CaracteristicasSeleccionVidrioTerciario;

constexpr std::array<Atributo<Icono>, 4> kIcono{{
    {"nombre", &leer<Icono, &Icono::nombre>},
    {"imagen", &leer<Icono, &Icono::imagen>},
    {"tip", &leer<Icono, &Icono::tip>},
    {"id", &leer<Icono, &Icono::id>},
}};
constexpr auto kProducto = unir(comunesProducto<Producto>(), std::array<Atributo<Producto>, 5>{{
                                                                 {"listaEspesores", &leer<Producto, &Producto::listaEspesores>},
                                                                 {"conductividad", &leer<Producto, &Producto::conductividad>},
                                                                 {"espesor", &leer<Producto, &Producto::espesor>},
                                                                 {"espesorMaximo", &leer<Producto, &Producto::espesorMaximo>},
                                                                 {"soluciones", &leer<Producto, &Producto::soluciones>},
                                                             }});
constexpr auto kPlaca = unir(comunesProducto<ProductoPlaca>(),
                             std::array<Atributo<ProductoPlaca>, 2>{{
                                 {"listaEspesores", &leer<ProductoPlaca, &ProductoPlaca::listaEspesores>},
                                 {"conductividad", &leer<ProductoPlaca, &ProductoPlaca::conductividad>},
                             }});
constexpr auto kAcabado = unir(comunesProducto<ProductoAcabado>(),
                               std::array<Atributo<ProductoAcabado>, 5>{{
                                   {"nombreCompleto", &leer<ProductoAcabado, &ProductoAcabado::nombreCompleto>},
                                   {"nombreAcabado1", &leer<ProductoAcabado, &ProductoAcabado::nombreAcabado1>},
                                   {"nombreAcabado2", &leer<ProductoAcabado, &ProductoAcabado::nombreAcabado2>},
                                   {"listaEspesores", &leer<ProductoAcabado, &ProductoAcabado::listaEspesores>},
                                   {"conductividad", &leer<ProductoAcabado, &ProductoAcabado::conductividad>},
                               }});
constexpr std::array<Atributo<Rel>, 6> kRelacion{{
    {"solucion", &leer<Rel, &Rel::solucion>},
    {"aislamiento", &leer<Rel, &Rel::aislamiento>},
    {"placa", &leer<Rel, &Rel::placa>},
    {"acabado", &leer<Rel, &Rel::acabado>},
    {"esPremium", &leer<Rel, &Rel::esPremium>},
    {"tipoEdificio", &leer<Rel, &Rel::tipoEdificio>},
}};
constexpr std::array<Atributo<PSA>, 7> kPrecioAislamiento{{
    {"idSolucion", &leer<PSA, &PSA::idSolucion>},
    {"idAislamiento", &leer<PSA, &PSA::idAislamiento>},
    {"idPlaca", &leer<PSA, &PSA::idPlaca>},
    {"idAcabado", &leer<PSA, &PSA::idAcabado>},
    {"costeUnitario", &leer<PSA, &PSA::costeUnitario>},
    {"costeVariable", &leer<PSA, &PSA::costeVariable>},
    {"limiteCosteUnitarioCosteVariable", &leer<PSA, &PSA::limiteCosteUnitarioCosteVariable>},
}};
constexpr auto kResidencial = unir(comunesRegla<Res>(), std::array<Atributo<Res>, 2>{{
                                                            {"superficieMinima", &leer<Res, &Res::superficieMinima>},
                                                            {"superficieMaxima", &leer<Res, &Res::superficieMaxima>},
                                                        }});
constexpr auto kTerciario = unir(comunesRegla<Ter>(), std::array<Atributo<Ter>, 2>{{
                                                          {"porcentajeMinimo", &leer<Ter, &Ter::porcentajeMinimo>},
                                                          {"porcentajeMaximo", &leer<Ter, &Ter::porcentajeMaximo>},
                                                      }});
constexpr auto kVidrio = unir(comunesProducto<ProductoVidrio>(),
                              std::array<Atributo<ProductoVidrio>, 6>{{
                                  {"nombreCompleto", &leer<ProductoVidrio, &ProductoVidrio::nombreCompleto>},
                                  {"U", &leer<ProductoVidrio, &ProductoVidrio::U>},
                                  {"FS", &leer<ProductoVidrio, &ProductoVidrio::FS>},
                                  {"soluciones", &leer<ProductoVidrio, &ProductoVidrio::soluciones>},
                                  {"listadoSeleccionSegunCaracteristicas",
                                   &leer<ProductoVidrio, &ProductoVidrio::listadoSeleccionSegunCaracteristicas>},
                                  {"aspecto", &leer<ProductoVidrio, &ProductoVidrio::aspecto>},
                              }});
constexpr auto kMarco = unir(comunesProducto<ProductoMarco>(), std::array<Atributo<ProductoMarco>, 3>{{
                                                                   {"U", &leer<ProductoMarco, &ProductoMarco::U>},
                                                                   {"porcentaje", &leer<ProductoMarco, &ProductoMarco::porcentaje>},
                                                                   {"soluciones", &leer<ProductoMarco, &ProductoMarco::soluciones>},
                                                               }});
constexpr std::array<Atributo<CalidadHueco>, 2> kCalidad{{
    {"nombre", &leer<CalidadHueco, &CalidadHueco::nombre>},
    {"permeabilidad", &leer<CalidadHueco, &CalidadHueco::permeabilidad>},
}};
constexpr std::array<Atributo<PrecioSolucionHueco>, 3> kPrecioHueco{{
    {"idVidrio", &leer<PrecioSolucionHueco, &PrecioSolucionHueco::idVidrio>},
    {"idMarco", &leer<PrecioSolucionHueco, &PrecioSolucionHueco::idMarco>},
    {"costeUnitario", &leer<PrecioSolucionHueco, &PrecioSolucionHueco::costeUnitario>},
}};

bool menor(const core::Value& a, const core::Value& b) { return core::compare(a, b) == std::partial_ordering::less; }

// One entry of the selection map against one rule.
bool cumpleEntrada(const CaracteristicasSeleccionVidrio& regla, const core::Value& clave, const core::Value& valor) {
  if (!clave.isText()) {
    throw core::InternalError("ProductoVidrio.cumpleCaracteristicas: la clave " + core::toRepr(clave) +
                              " no es un texto");
  }
  const std::string& k = clave.text();
  if (k == "listadoOrientaciones") {
    const core::Value orientacion = regla.atributo("orientacion");
    const core::List& lista = valor.items();
    return std::find(lista.begin(), lista.end(), orientacion) != lista.end();
  }
  if (k == "porcentajeHuecos") {
    return menor(regla.atributo("porcentajeMinimo"), valor) && !menor(regla.atributo("porcentajeMaximo"), valor);
  }
  return regla.atributo(k) == valor;
}

}  // namespace

bool esEspesorAislamiento(double cm) noexcept { return std::isfinite(cm) && cm > 0.0; }

NumeroCatalogo NumeroCatalogo::entero(std::int64_t n) {
  NumeroCatalogo r(static_cast<double>(n));
  r.entero_ = true;
  return r;
}

std::string NumeroCatalogo::texto() const {
  return entero_ ? core::num::pyStr(static_cast<std::int64_t>(valor_)) : core::num::pyStr(valor_);
}

void faltaAtributo(std::string_view clase, std::string_view nombre) {
  throw core::AttributeError("«" + std::string(clase) + "» no tiene el atributo «" + std::string(nombre) + "»");
}

std::span<const Atributo<Icono>> Icono::atributos() { return kIcono; }
std::span<const Atributo<Producto>> Producto::atributos() { return kProducto; }
std::span<const Atributo<ProductoPlaca>> ProductoPlaca::atributos() { return kPlaca; }
std::span<const Atributo<ProductoAcabado>> ProductoAcabado::atributos() { return kAcabado; }
std::span<const Atributo<Rel>> Rel::atributos() { return kRelacion; }
std::span<const Atributo<PSA>> PSA::atributos() { return kPrecioAislamiento; }
std::span<const Atributo<Res>> Res::atributos() { return kResidencial; }
std::span<const Atributo<Ter>> Ter::atributos() { return kTerciario; }
std::span<const Atributo<ProductoVidrio>> ProductoVidrio::atributos() { return kVidrio; }
std::span<const Atributo<ProductoMarco>> ProductoMarco::atributos() { return kMarco; }
std::span<const Atributo<CalidadHueco>> CalidadHueco::atributos() { return kCalidad; }
std::span<const Atributo<PrecioSolucionHueco>> PrecioSolucionHueco::atributos() { return kPrecioHueco; }

Producto::Producto(std::string n, std::vector<double> lista, double lambda, std::string m)
    : listaEspesores(std::move(lista)), conductividad(lambda) {
  nombre = std::move(n);
  memoria = std::move(m);
  id = "";
}

bool Producto::estaEspesorEnListaEspesores() const {
  return std::find(listaEspesores.begin(), listaEspesores.end(), espesor) != listaEspesores.end();
}

bool Producto::admiteEspesor(double cm) const noexcept {
  if (std::find(listaEspesores.begin(), listaEspesores.end(), cm) != listaEspesores.end()) return true;
  return admiteEspesorEscrito() && esEspesorAislamiento(cm) && cm <= kEspesorMaximoLibre;
}

bool ProductoVidrio::cumpleCaracteristicas(core::Dict& variablesSeleccion) const {
  const core::Value esPremium("esPremium");
  if (!variablesSeleccion.contains(esPremium)) variablesSeleccion.set(esPremium, false);
  for (const ReglaVidrioPtr& regla : listadoSeleccionSegunCaracteristicas) {
    const bool cumple = std::all_of(variablesSeleccion.begin(), variablesSeleccion.end(),
                                    [&](const core::Dict::Item& e) { return cumpleEntrada(*regla, e.first, e.second); });
    if (cumple) return true;
  }
  return false;
}

}  // namespace addon
