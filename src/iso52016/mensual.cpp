// The monthly method's period table, units, heat capacity and gain utilisation, heat transfer by
// transmission and ventilation, solar gains and internal gains.
#include "iso52016/mensual.hpp"

#include <cmath>
#include <optional>

#include "core/errors.hpp"
#include "iso52016/mensual_detalle.hpp"

namespace iso52016::mensual {
namespace {

using detalle::divide;
using detalle::finito;
using detalle::finitos;

constexpr TablaPeriodos hazTabla() {
  TablaPeriodos t{{"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre",
                   "Noviembre", "Diciembre", "Anno"},
                  {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 365},
                  {744, 672, 744, 720, 744, 720, 744, 744, 720, 744, 720, 744, 8760},
                  {}};
  // Computed, never typed in: the exact integer product of hours and minutes times megaSeg.
  for (std::size_t i = 0; i < 13; ++i) t.t[i] = (t.horas[i] * minut) * megaSeg;
  return t;
}
constexpr TablaPeriodos kTabla = hazTabla();

constexpr std::size_t kMeses = 12;

Serie doceCeros() { return Serie(kMeses, 0.0); }

// J/(m²K) of the construction classes (EN 13790 Table 12).
struct ClaseCapacidad {
  std::string_view clase;
  double jm2k;
};
constexpr ClaseCapacidad kCapacidades[] = {
    {"Muy ligero", 80000.0}, {"Ligero", 110000.0}, {"Medio", 165000.0}, {"Pesado", 260000.0}, {"Muy pesado", 370000.0}};
constexpr double kCapacidadMedio = 165000.0;

// Heat capacity of air, ρ_a·c_a = 1.204 kg/m³ × 1006 J/(kg·K).
constexpr double kCapacidadAire = 1211.224;
// α reference values of EN 13790 (eq. 56 and 61).
constexpr double kAlfa0 = 1.0;
constexpr double kConstanteTiempo0 = 15.0;
// The time constant of a period whose coefficients add up to 0.
constexpr double kConstanteTiempoSinTransferencia = 8760;

// Shading reduction for external obstacles: none is taken into account.
constexpr double kFshobk = 1.0;

// The sky radiation: R_se, h_r and Δθ_sky as ISO 52016-1 6.6.8.3 takes them.
constexpr double kRseCielo = 0.0414;
constexpr double kHlr = 4.14;
constexpr double kDeltaTSky = 12.3;

// W per month to MJ per month over the months' lengths (the whole year never enters).
Serie porDuracion(const Serie& potencias) {
  const std::size_t n = detalle::menor(potencias.size(), kMeses);
  Serie r(n);
  for (std::size_t m = 0; m < n; ++m) r[m] = potencias[m] * kTabla.t[m];
  return r;
}

double uComprobada(double u, const std::string& nombre, std::string_view clase) {
  return finito(u, [&] { return "la transmitancia corregida del " + std::string(clase) + " «" + nombre + "»"; });
}

double llamaU(const FuncionU& u, double tI, double tE, const std::string& nombre, std::string_view clase) {
  if (!u) throw core::InternalError("iso52016::mensual: el " + std::string(clase) + " «" + nombre + "» no tiene uCorregida");
  return uComprobada(u(tI, tE), nombre, clase);
}

// Whether an opaque record takes sun, and its form factor to the sky and the kind it adds to: one rule
// for the total and for the sums by kind.
struct Soleado {
  double factorDeForma;
  TipoElementoOpaco clave;
};
std::optional<Soleado> soleado(const CerramientoMensual& c) {
  if (c.orientacion == "Cubierta") return Soleado{1.0, TipoElementoOpaco::Cubierta};
  if (c.orientacion == "Suelo" || c.orientacion == "Medianera" || c.orientacion == "Partición Interior")
    return std::nullopt;
  return Soleado{0.5, TipoElementoOpaco::Fachada};
}

// Adds the W per month of one opaque record to the running sums, which end as long as the shorter:
// Fshobk × A_sol × I − Φ_sky, the sky radiation taken every month.
void sumaGananciaOpaco(Serie& suma, const CerramientoMensual& c, double factorDeForma, const ClimaMensual& clima) {
  const auto quien = [&c](std::string_view que) { return std::string(que) + " del cerramiento «" + c.nombre + "»"; };
  finito(c.areaCaptadora, [&] { return quien("el área captadora"); });
  finito(c.superficie, [&] { return quien("la superficie"); });
  finito(c.U, [&] { return quien("la transmitancia"); });
  const double perdidasCielo = potenciaPorRadiacionTermicaAlCielo(factorDeForma, c.U, c.superficie);
  const std::span<const double> irradiancia = clima.radiacionPorOrientacion(c.orientacion);
  suma.resize(detalle::menor(suma.size(), irradiancia.size()));
  for (std::size_t m = 0; m < suma.size(); ++m)
    suma[m] = suma[m] + (kFshobk * c.areaCaptadora * irradiancia[m] - perdidasCielo);
}

Serie energiaInterna(std::span<const double> potenciaMediaMensual, std::string_view magnitud) {
  if (potenciaMediaMensual.empty()) return doceCeros();
  finitos(potenciaMediaMensual, magnitud);
  const std::size_t n = detalle::menor(potenciaMediaMensual.size(), kTabla.t.size());
  Serie r(n);
  for (std::size_t m = 0; m < n; ++m) r[m] = potenciaMediaMensual[m] * kTabla.t[m];
  return r;
}

}  // namespace

const TablaPeriodos& diccPeridosTiempo() { return kTabla; }

double tokWh(double megaJulio) { return finito(megaJulio, "la energía en MJ") / 3.6; }

double media(std::span<const double> lista, std::string_view magnitud) {
  if (lista.empty()) throw core::UserDataError("No se puede calcular la media de " + std::string(magnitud) + ": no tiene valores");
  double suma = 0;
  for (double v : lista) suma += finito(v, magnitud);
  return finito(suma / static_cast<double>(lista.size()), magnitud);
}

Serie agrupaValoresHorariosEnDias(std::span<const double> valoresHorarios) {
  Serie r;
  for (std::size_t i = 0; i < valoresHorarios.size(); i += 24)
    r.push_back(media(valoresHorarios.subspan(i, detalle::menor(24, valoresHorarios.size() - i)), "los valores horarios"));
  return r;
}

std::vector<Serie> agrupaValoresDiariosEnMeses(std::span<const double> valoresDiarios) {
  std::vector<Serie> meses;
  std::size_t inicio = 0;
  for (std::size_t m = 0; m < kMeses; ++m) {
    const std::size_t fin = detalle::menor(inicio + static_cast<std::size_t>(kTabla.dias[m]), valoresDiarios.size());
    const std::size_t desde = detalle::menor(inicio, valoresDiarios.size());
    meses.emplace_back(valoresDiarios.begin() + static_cast<std::ptrdiff_t>(desde),
                       valoresDiarios.begin() + static_cast<std::ptrdiff_t>(fin));
    inicio += static_cast<std::size_t>(kTabla.dias[m]);
  }
  return meses;
}

double getCapacidadCalorificaInterna(double superficie, std::string_view clase) {
  finito(superficie, "la superficie de la capacidad calorífica");
  double porM2 = kCapacidadMedio;
  for (const ClaseCapacidad& c : kCapacidades)
    if (c.clase == clase) porM2 = c.jm2k;
  return superficie * porM2;
}

Serie getConstanteTiempoEdificio(double cm, std::span<const double> hTradj, std::span<const double> hVeadj) {
  finito(cm, "la capacidad calorífica interna");
  finitos(hTradj, "el coeficiente de transmisión ajustado");
  finitos(hVeadj, "el coeficiente de ventilación ajustado");
  const std::size_t n = detalle::menor(hTradj.size(), hVeadj.size());
  Serie tau(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double h = hTradj[i] + hVeadj[i];
    tau[i] = h != 0 ? (cm / 3600) / h : kConstanteTiempoSinTransferencia;
  }
  return tau;
}

Serie getAlfaH(std::span<const double> constanteDeTiempo) {
  finitos(constanteDeTiempo, "la constante de tiempo");
  Serie a;
  for (double tau : constanteDeTiempo) a.push_back(kAlfa0 + tau / kConstanteTiempo0);
  return a;
}

Serie getAlfaC(std::span<const double> constanteDeTiempo) { return getAlfaH(constanteDeTiempo); }

double getGammaHCalefaccion(double qHgn, double qHht) {
  finito(qHgn, "las ganancias de calefacción");
  finito(qHht, "la transferencia de calor de calefacción");
  return qHht > 0 ? qHgn / qHht : 0;
}

double getGammaCRefrigeracion(double qCgn, double qCht) {
  finito(qCgn, "las ganancias de refrigeración");
  finito(qCht, "la transferencia de calor de refrigeración");
  return qCht > 0 ? qCgn / qCht : 0;
}

double factorUtilizacionGanaciasCalefaccion(double gammaH, double alfaH) {
  constexpr std::string_view kQue = "el factor de utilización de ganancias de calefacción";
  finito(gammaH, kQue);
  finito(alfaH, kQue);
  if (gammaH >= 0 && gammaH != 1) {
    if (gammaH == 0 && alfaH < 0) throw core::UserDataError("No se puede calcular " + std::string(kQue) + ": división por cero");
    return divide(1 - std::pow(gammaH, alfaH), 1 - std::pow(gammaH, alfaH + 1), kQue);
  }
  if (gammaH == 1) return divide(alfaH, alfaH + 1, kQue);
  return 1 / gammaH;
}

double factorUtilizacionGanaciasRefrigeracion(double gammaC, double alfaC) {
  constexpr std::string_view kQue = "el factor de utilización de ganancias de refrigeración";
  finito(gammaC, kQue);
  finito(alfaC, kQue);
  if (gammaC > 0 && gammaC != 1) return divide(1 - std::pow(gammaC, -alfaC), 1 - std::pow(gammaC, -(alfaC + 1)), kQue);
  if (gammaC == 1) return divide(alfaC, alfaC + 1, kQue);
  return 1.0;
}

std::string_view texto(TipoElementoOpaco t) {
  switch (t) {
    case TipoElementoOpaco::Fachada: return "Fachada";
    case TipoElementoOpaco::Cubierta: return "Cubierta";
    case TipoElementoOpaco::Suelo: return "Suelo";
    case TipoElementoOpaco::ParticionInterior: return "Partición Interior";
    case TipoElementoOpaco::Medianera: return "Medianera";
  }
  return {};
}

Serie getHx(std::span<const double> listSuperficies, std::span<const Serie> listUCerramientos, double btrx) {
  finito(btrx, "el factor de ajuste btr,x");
  Serie suma = doceCeros();
  const std::size_t n = detalle::menor(listSuperficies.size(), listUCerramientos.size());
  for (std::size_t k = 0; k < n; ++k) {
    const double A = finito(listSuperficies[k], "la superficie de un elemento");
    const Serie& U = listUCerramientos[k];
    finitos(U, "la transmitancia de un elemento");
    suma.resize(detalle::menor(suma.size(), U.size()));
    for (std::size_t m = 0; m < suma.size(); ++m) suma[m] = suma[m] + A * U[m];
  }
  for (double& h : suma) h = btrx * h;
  return suma;
}

Serie getCoeficientesTransferenciaCalorPorTransmisionCerramientos(std::span<const CerramientoMensual> cerramientos,
                                                                  TipoElementoOpaco tipoCerramiento,
                                                                  std::span<const double> temperaturasInteriores,
                                                                  std::span<const double> temperaturasExteriores) {
  Serie superficies;
  std::vector<Serie> us;
  for (const CerramientoMensual& c : cerramientos) {
    if (c.tipo != tipoCerramiento) continue;
    superficies.push_back(c.superficie);
  }
  if (superficies.empty()) return doceCeros();
  finitos(temperaturasInteriores, "la temperatura interior");
  finitos(temperaturasExteriores, "la temperatura exterior");
  const std::size_t n = detalle::menor(temperaturasInteriores.size(), temperaturasExteriores.size());
  for (const CerramientoMensual& c : cerramientos) {
    if (c.tipo != tipoCerramiento) continue;
    Serie u(n);
    for (std::size_t m = 0; m < n; ++m)
      u[m] = llamaU(c.uCorregida, temperaturasInteriores[m], temperaturasExteriores[m], c.nombre, "cerramiento");
    us.push_back(std::move(u));
  }
  return getHx(superficies, us, 1);
}

Serie getCoeficientesTransferenciaCalorPorTransmisionHuecos(std::span<const HuecoMensual> huecos,
                                                            std::span<const double> temperaturasInteriores,
                                                            std::span<const double> temperaturasExteriores) {
  if (huecos.empty()) return doceCeros();
  finitos(temperaturasInteriores, "la temperatura interior");
  finitos(temperaturasExteriores, "la temperatura exterior");
  const std::size_t n = detalle::menor(temperaturasInteriores.size(), temperaturasExteriores.size());
  Serie superficies;
  std::vector<Serie> us;
  for (const HuecoMensual& h : huecos) {
    superficies.push_back(h.superficie);
    Serie u(n);
    for (std::size_t m = 0; m < n; ++m)
      u[m] = llamaU(h.uCorregida, temperaturasInteriores[m], temperaturasExteriores[m], h.nombre, "hueco");
    us.push_back(std::move(u));
  }
  return getHx(superficies, us, 1);
}

void detalle::compruebaTemperaturasPorElemento(std::span<const CerramientoMensual> cerramientos,
                                               std::span<const HuecoMensual> huecos,
                                               std::span<const double> temperaturasInteriores,
                                               std::span<const double> temperaturasExteriores) {
  if (cerramientos.empty() && huecos.empty()) return;
  if (temperaturasInteriores.size() < kMeses || temperaturasExteriores.size() < kMeses)
    throw core::InternalError("iso52016::mensual::coeficientesPorElemento: faltan temperaturas de los doce meses");
  finitos(temperaturasInteriores, "la temperatura interior");
  finitos(temperaturasExteriores, "la temperatura exterior");
}

bool detalle::coeficientesPorElemento(std::span<const CerramientoMensual> cerramientos,
                                      std::span<const HuecoMensual> huecos,
                                      std::span<const double> temperaturasInteriores,
                                      std::span<const double> temperaturasExteriores,
                                      std::vector<std::array<double, 12>>& h) {
  h.clear();
  compruebaTemperaturasPorElemento(cerramientos, huecos, temperaturasInteriores, temperaturasExteriores);
  if (cerramientos.empty() && huecos.empty()) return false;
  h.reserve(cerramientos.size() + huecos.size());
  bool varian = false;
  // getHx's sum for one element: btrx (1) × (0 + A × U), the zero kept so that a -0 gives the same
  // bits; the area is checked after the element's transmittances, as getHx checks it.
  const auto uno = [&](const auto& x, std::string_view clase) {
    std::array<double, kMeses> u;
    if (const UConstante* k = x.uCorregida.template target<UConstante>()) {
      u.fill(uComprobada(k->U, x.nombre, clase));
    } else {
      varian = true;
      for (std::size_t m = 0; m < kMeses; ++m)
        u[m] = llamaU(x.uCorregida, temperaturasInteriores[m], temperaturasExteriores[m], x.nombre, clase);
    }
    const double A = finito(x.superficie, "la superficie de un elemento");
    for (double& v : u) v = 0.0 + A * v;
    h.push_back(u);
  };
  for (const CerramientoMensual& c : cerramientos) uno(c, "cerramiento");
  for (const HuecoMensual& v : huecos) uno(v, "hueco");
  return varian;
}

Serie getCoeficientesTransferenciaCalorPorPuentesTermicos(std::span<const PuenteTermicoMensual> puentes) {
  if (puentes.empty()) return doceCeros();
  Serie longitudes;
  std::vector<Serie> fis;
  for (const PuenteTermicoMensual& p : puentes) {
    longitudes.push_back(p.longitud);
    fis.emplace_back(kMeses, p.fi);
  }
  return getHx(longitudes, fis, 1);
}

Serie getTransferenciaTotalDeCalorPorTransmision(std::span<const double> htr, std::span<const double> thetaIntSet,
                                                 std::span<const double> thetaExt) {
  finitos(htr, "el coeficiente de transferencia de calor");
  finitos(thetaIntSet, "la temperatura de consigna");
  finitos(thetaExt, "la temperatura exterior");
  const std::size_t n = detalle::menor(detalle::menor(htr.size(), thetaIntSet.size()), detalle::menor(thetaExt.size(), kMeses));
  Serie q(n);
  for (std::size_t m = 0; m < n; ++m) q[m] = (htr[m] * (thetaIntSet[m] - thetaExt[m])) * kTabla.t[m];
  return q;
}

double getHve(std::span<const double> listadoCaudalesVentilacion, std::span<const double> listadoFactoresAjuste) {
  finitos(listadoCaudalesVentilacion, "el caudal de ventilación");
  finitos(listadoFactoresAjuste, "el factor de ajuste de ventilación");
  const std::size_t n = detalle::menor(listadoCaudalesVentilacion.size(), listadoFactoresAjuste.size());
  double suma = 0;
  for (std::size_t k = 0; k < n; ++k) suma += listadoCaudalesVentilacion[k] * listadoFactoresAjuste[k];
  return kCapacidadAire * suma;
}

Serie getTransferenciaTotalDeCalorPorVentilacion(std::span<const double> hVe, std::span<const double> thetaIntSet,
                                                 std::span<const double> thetaExt) {
  return getTransferenciaTotalDeCalorPorTransmision(hVe, thetaIntSet, thetaExt);
}

double getAreaSolarEfectivaElementoOpaco(double absortividadSolar, double rSe, double Uc, double Ac) {
  constexpr std::string_view kQue = "el área solar efectiva de un elemento opaco";
  finito(absortividadSolar, kQue);
  finito(rSe, kQue);
  finito(Uc, kQue);
  finito(Ac, kQue);
  return ((absortividadSolar * rSe) * Uc) * Ac;
}

double potenciaPorRadiacionTermicaAlCielo(double FSky, double Uc, double Ac) {
  constexpr std::string_view kQue = "la radiación térmica al cielo";
  finito(FSky, kQue);
  finito(Uc, kQue);
  finito(Ac, kQue);
  return ((((FSky * kRseCielo) * Uc) * Ac) * kHlr) * kDeltaTSky;
}

Serie getTransferenciaDeCalorPorGananciasSolaresElementosOpacos(std::span<const CerramientoMensual> cerramientos,
                                                                const ClimaMensual& clima) {
  Serie ganancias = doceCeros();
  for (const CerramientoMensual& c : cerramientos) {
    const std::optional<Soleado> s = soleado(c);
    if (!s) continue;
    sumaGananciaOpaco(ganancias, c, s->factorDeForma, clima);
  }
  return porDuracion(ganancias);
}

std::map<TipoElementoOpaco, Serie> getTransferenciaDeCalorPorGananciasSolaresPorTipoElementosOpacos(
    std::span<const CerramientoMensual> cerramientos, const ClimaMensual& clima) {
  std::map<TipoElementoOpaco, Serie> ganancias;
  for (TipoElementoOpaco t : {TipoElementoOpaco::Fachada, TipoElementoOpaco::Cubierta, TipoElementoOpaco::Suelo,
                              TipoElementoOpaco::ParticionInterior, TipoElementoOpaco::Medianera})
    ganancias[t] = doceCeros();
  for (const CerramientoMensual& c : cerramientos) {
    const std::optional<Soleado> s = soleado(c);
    if (!s) continue;
    sumaGananciaOpaco(ganancias[s->clave], c, s->factorDeForma, clima);
  }
  for (auto& entrada : ganancias) entrada.second = porDuracion(entrada.second);
  return ganancias;
}

Serie getTransferenciaDeCalorPorGananciasSolaresElementosAcristalados(std::span<const HuecoMensual> huecos,
                                                                      const ClimaMensual& clima) {
  Serie ganancias = doceCeros();
  for (const HuecoMensual& h : huecos) {
    const auto quien = [&h](std::string_view que) { return std::string(que) + " del hueco «" + h.nombre + "»"; };
    finitos(h.areasCaptadoras, [&] { return quien("el área captadora"); });
    finito(h.superficie, [&] { return quien("la superficie"); });
    finito(h.U, [&] { return quien("la transmitancia"); });
    // The one derivation of the opening's kind decides its view of the sky: half of it for a wall
    // opening, all of it for a roof light.
    const double factorDeForma = h.tipo == ClaseHueco::Hueco ? 0.5 : 1.0;
    const double perdidasCielo = potenciaPorRadiacionTermicaAlCielo(factorDeForma, h.U, h.superficie);
    const std::span<const double> irradiancia = clima.radiacionPorOrientacion(h.orientacion);
    ganancias.resize(detalle::menor(ganancias.size(), detalle::menor(h.areasCaptadoras.size(), irradiancia.size())));
    for (std::size_t m = 0; m < ganancias.size(); ++m)
      ganancias[m] = ganancias[m] + (((kFshobk * h.areasCaptadoras[m]) * irradiancia[m]) - perdidasCielo);
  }
  return porDuracion(ganancias);
}

Serie getTransferenciaDeCalorPorIluminacion(std::span<const double> potenciaMediaMensual) {
  return energiaInterna(potenciaMediaMensual, "la potencia media de iluminación");
}

Serie getTransferenciaDeCalorPorOcupacionSensible(std::span<const double> potenciaMediaMensual) {
  return energiaInterna(potenciaMediaMensual, "la potencia media de ocupación sensible");
}

}  // namespace iso52016::mensual
