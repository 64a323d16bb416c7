// A project's ISO 52016 inputs, the hourly stand-in's demands on them, and our own monthly
// calculation of its needs with the house changed one way at a time.
#include "resultados/iso52016.hpp"

#include <functional>
#include <memory>

#include "iso52016/calculo_horario.hpp"
#include "iso52016/cargas_internas.hpp"
#include "iso52016/copias.hpp"
#include "iso52016/motor_mensual_propio.hpp"
#include "iso52016/reparto.hpp"
#include "iso52016/resultados.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/cifras.hpp"

namespace resultados {

namespace iso = iso52016;
using core::Value;

namespace {

// The rating's initial and global data the engine project is built on.
struct DatosCalificacion {
  Value iniciales;
  Value globales;
};
// The global data may be absent and then travel as null; the initial data are asked for through
// miembroHost, with no such fallback here.
DatosCalificacion datosCalificacion(const model::Proyecto& proyecto) {
  const Value edificio = proyecto.datosEdificio();
  return {model::miembroHost(edificio, "datosIniciales", "datosEdificio"),
          edificio.object().has("datosGlobales") ? edificio.object().get("datosGlobales") : Value()};
}

// The winter design pair the corrected U's are taken at: 20 °C inside.
constexpr double kInterior = 20.0;

// Fills `v` a section at a time: project, opaque elements, openings, hourly run. Each is built in
// a local and moved in once complete, so an error further on leaves the finished sections in place
// and none half filled.
void reuneEntradas(EntradasISO52016& v, model::Proyecto& proyecto, const iso::Climas& climas,
                    iso::FabricaMotorHorario& fabrica) {
  const DatosCalificacion datos = datosCalificacion(proyecto);
  const auto motor = iso::ProyectoISO52016::desdeProyecto(proyecto, datos.iniciales, datos.globales);
  const iso::DatosProyectoISO52016& d = motor->datos();
  EntradasISO52016::Proyecto p;
  p.tipoEdificio = d.tipoEdificio;
  p.area = d.area;
  p.altura = d.altura;
  p.tasaVentilacion = d.tasaVentilacion;
  // The class is derived from the building's weight together with its area, so it is not a field
  // copied from the engine's data.
  p.claseConstructiva = std::string(iso::texto(iso::tipoConstruccion(motor->getPesoEdificio(), d.area)));
  p.clima = motor->claveClima();
  p.zona = d.zonaHE1PeninsularOExtrapeninsular;
  p.consignaCalefaccion = motor->calendarioCalefaccion().temperaturaConsigna;
  p.consignaRefrigeracion = motor->calendarioRefrigeracion().temperaturaConsigna;
  for (iso::TipoCalendario k :
       {iso::TipoCalendario::OcupacionSensible, iso::TipoCalendario::Iluminacion, iso::TipoCalendario::Equipos})
    p.calendarios.emplace_back(iso::texto(k), iso::nombreCalendario(d.tipoEdificio, k));
  v.proyecto = std::move(p);

  // U corrected for the winter design pair: 20 °C inside, January's mean outside.
  const iso::Clima* clima = motor->getClima(climas);
  // When the climate is not found the outside temperature is taken as 0 °C, and that same value is
  // what `v` shows.
  const double exterior = clima ? clima->temperaturaExterior[0] : 0.0;
  v.temperaturaExterior = exterior;
  std::vector<CopiaCerramientoISO> cerramientos;
  for (const auto& c : motor->cerramientosIso()) {
    CopiaCerramientoISO copia{c->nombre, c->U, c->superficie(), {}};
    // The catch is inside the loop so that one element without a corrected U keeps its row, with
    // the reason, and the rest are still worked out.
    try {
      copia.Ucorregida = Cifra::de(c->uCorregida(kInterior, exterior));
    } catch (const core::UserDataError& e) {
      copia.Ucorregida = Cifra::sinValor(e);
    }
    cerramientos.push_back(std::move(copia));
  }
  v.cerramientos = std::move(cerramientos);
  std::vector<CopiaHuecoISO> huecos;
  for (const auto& h : motor->huecosIso()) {
    // An opening tied to no opaque element has no element name, hence the test before reading it.
    CopiaHuecoISO copia{h->nombre, std::string(iso::texto(h->tipo)),
                        h->cerramiento ? std::optional(h->cerramiento->nombre) : std::nullopt, h->superficie, {}, {}};
    // The plain U goes first because the catch tells by it which step failed. If U has no value
    // the reason is stored there and the corrected one stays as it was created; if U was obtained,
    // the reason belongs to the corrected one.
    try {
      copia.U = Cifra::de(h->U());
      copia.Ucorregida = Cifra::de(h->uCorregida(kInterior, exterior));
    } catch (const core::UserDataError& e) {
      (copia.U.tieneValor() ? copia.Ucorregida : copia.U) = Cifra::sinValor(e);
    }
    huecos.push_back(std::move(copia));
  }
  v.huecos = std::move(huecos);

  // The hourly run as the project's hourly call makes it: each opening's own correction, then
  // the host's results pipeline on the demands.
  iso::BaseResultadosTarvo base;
  const iso::ResultadoISO52016 resultado =
      iso::generaResultadoHorario(*motor, fabrica, iso::correccionHorariaDelHueco, base, datos.iniciales);
  // This pointer is borrowed from `resultado`, which must stay alive while the elements below are
  // read.
  const iso::MotorHorario* horario = resultado.instanciaCalculo.get();
  const iso::ElementosMotorHorario& el = horario->entradas.elementos;
  EntradasISO52016::Horario h;
  h.H_tb = horario->entradas.H_tb;
  // The engine keeps its elements as parallel arrays, so the same index in each describes one
  // element.
  for (std::size_t i = 0; i < el.size(); ++i)
    h.elementos.push_back({el.Name_eli[i], el.TypeSub_eli[i], el.Or_eli[i], el.A_eli[i], el.R_c_eli[i]});
  h.ddaBrutaCal = horario->ddaBrutaCal();
  // The engine gives the cooling need with the sign of heat taken out.
  h.ddaBrutaRef = -horario->ddaBrutaRef();
  const tarvo::CifrasCalificacion registro = tarvo::leeCifras(resultado.registro, "del registro de resultados");
  h.enPrim = registro[tarvo::Cifra::enPrim];
  h.enPrimNoRen = registro[tarvo::Cifra::enPrimNoRen];
  h.enPrimRen = registro[tarvo::Cifra::enPrimRen];
  // Stored last, so the hourly section is present only when the run and the reading of its figures
  // both went through.
  v.horario = std::move(h);
}

}  // namespace

// An unrated project returns at once with just the flag. For a rated one, user data and file
// errors become the text in `error`, beside whatever had been gathered; other exceptions go on to
// the caller.
EntradasISO52016 entradasISO52016(model::Proyecto& proyecto, const iso::Climas& climas,
                                  iso::FabricaMotorHorario& horario) {
  EntradasISO52016 v;
  v.calificado = proyecto.tarvo().getCasoValido();
  if (!v.calificado) return v;
  try {
    reuneEntradas(v, proyecto, climas, horario);
  } catch (const core::UserDataError& e) {
    v.error = e.what();
  } catch (const core::FileError& e) {
    v.error = e.what();
  }
  return v;
}

namespace {

// The results record of each run, built by the host's pipeline on the run's gross demands.
struct BaseResultadosNorvane : iso::BaseResultados {
  // Keeps the record as well as returning its value, since the caller reads primary energy from it
  // once the run is over. Another run on the same object replaces it.
  Value construye(const Value& ini, const Value& glob, const iso::DemandasBrutasISO52016& d) override {
    registro = std::make_unique<iso::DatosEdificioResultadosISO52016>(ini, glob, d.ddaBrutaCal, d.ddaBrutaRef);
    return registro->valor();
  }
  // Null until construye has run, so it may be read only after the calculation that calls it.
  std::unique_ptr<iso::DatosEdificioResultadosISO52016> registro;
};

double suma(const iso::Mensuales& m) {
  double s = 0.0;
  for (double x : m) s += x;
  return s;
}

// Calculates the project as it stands first and then, for residential buildings, each variant of
// it.
void reuneMensual(CalculoMensualISO52016& v, model::Proyecto& proyecto, const iso::Climas& climas) {
  const DatosCalificacion datos = datosCalificacion(proyecto);
  const auto motor = iso::ProyectoISO52016::desdeProyecto(proyecto, datos.iniciales, datos.globales);
  iso::MotorMensualPropio mensual(climas);
  BaseResultadosNorvane base;
  const iso::ResultadoISO52016 r = iso::generaResultado(*motor, mensual, base, datos.iniciales);
  // Has to follow generaResultado, which is what makes the engine run; the monthly shares are read
  // from here and the yearly demands from `r`.
  const iso::ResultadoMotorMensual& calculo = mensual.ultimoCalculo();
  CalculoMensualISO52016::Resultado res;
  res.calefaccionPorMes.assign(calculo.repartoMensualDdaCal.begin(), calculo.repartoMensualDdaCal.end());
  res.refrigeracionPorMes.assign(calculo.repartoMensualDdaRef.begin(), calculo.repartoMensualDdaRef.end());
  res.sumaCalefaccion = suma(calculo.repartoMensualDdaCal);
  res.sumaRefrigeracion = suma(calculo.repartoMensualDdaRef);
  res.ddaBrutaCal = r.demandas.ddaBrutaCal;
  res.ddaBrutaRef = r.demandas.ddaBrutaRef;
  res.enPrim = base.registro->enPrim();
  res.enPrimNoRen = base.registro->enPrimNoRen();
  // Stored before the variants are tried, so an error in one of them does not lose the main
  // result.
  v.resultado = std::move(res);
  v.residencial = motor->esResidencial();
  // Other buildings end here, with their result and an empty list of variants.
  if (!v.residencial) return;

  // The house changed one way at a time, each on an engine project of its own.
  static constexpr double kEspesorAislante = 0.08;         // m
  // With the thickness above this adds 0.08 / 0.035 ≈ 2.29 m²K/W to a façade's resistance.
  static constexpr double kConductividadAislante = 0.035;  // W/mK
  static constexpr double kUvidrioBajoEmisivo = 1.4;       // W/m²K
  static constexpr double kGvidrioBajoEmisivo = 0.45;
  const iso::CaptacionCopias propia = iso::captacionDeLasCopias();
  // Starts as a copy, so everything but the openings' areas is collected as in the unchanged
  // house.
  iso::CaptacionCopias bajoEmisivo = propia;
  // The collecting areas in the ratio of the solar factors, where the new glazing's is lower.
  bajoEmisivo.hueco = [propia](const iso::HuecoISO52016& h) {
    // `propia` is captured by value, so this function holds its own copy and does not call itself.
    std::vector<double> a = propia.hueco(h);
    const double g = h.Gvidrio();
    // A glazing of g 0.75 gives 0.45 / 0.75 = 0.6, so 10 m² collect as 6 m². At 0.45 or less the
    // factor is 1, which also keeps a g of 0 out of the division.
    const double factor = g > kGvidrioBajoEmisivo ? kGvidrioBajoEmisivo / g : 1.0;
    for (double& x : a) x *= factor;
    return a;
  };
  struct Variante {
    const char* nombre;
    std::function<void(iso::ProyectoISO52016&)> cambia;
    // Points to one of the two locals above, which therefore have to last as long as the loop over
    // the variants.
    const iso::CaptacionCopias* captacion;
    const char* clima;  // the climate key, none for the project's own
  };
  const Variante variantes[] = {
      {"Tal como es", [](iso::ProyectoISO52016&) {}, &propia, nullptr},
      {"Fachadas con 8 cm de aislante de 0.035 W/mK",
       [](iso::ProyectoISO52016& p) {
         // Only façades in contact with air are insulated, and U must be above 0 because it is
         // inverted. The insulation is added as a resistance in series: a U of 2.0 becomes 1 /
         // (0.5 + 2.29) ≈ 0.36 W/m²K.
         for (const auto& c : p.cerramientosIso())
           if (c->tipo == model::TipoCerramiento::Fachada && c->enContactoCon == model::ContactoCerramiento::Aire &&
               c->U > 0)
             c->U = 1.0 / (1.0 / c->U + kEspesorAislante / kConductividadAislante);
       },
       &propia, nullptr},
      {"Vidrios bajo emisivos (U 1.4 W/m²K, g 0.45)",
       [](iso::ProyectoISO52016& p) {
         for (const auto& h : p.huecosIso()) {
           // Glazing already at 1.4 or better is left alone, so the variant never worsens a
           // window; openings without a model instance have no U to compare.
           if (!h->instancia || h->instancia->Uvidrio() <= kUvidrioBajoEmisivo) continue;
           // The frame's U is taken from the model's opening, so only the glass changes, and the
           // change is made on the engine's copy while the model is just read.
           h->Umarco = h->instancia->Umarco();
           h->Uvidrio = kUvidrioBajoEmisivo;
         }
       },
       &bajoEmisivo, nullptr},
      {"En la zona E1", [](iso::ProyectoISO52016&) {}, &propia, "E1_peninsula"},
  };
  for (const Variante& variante : variantes) {
    // A new engine project for each variant keeps the changes from piling up: the glazing variant
    // does not inherit the insulated façades.
    const auto p = iso::ProyectoISO52016::desdeProyecto(proyecto, datos.iniciales, datos.globales);
    // The change must come before entradaMotorMensual reads the elements, or the variant would
    // repeat the unchanged house.
    variante.cambia(*p);
    const iso::Clima* clima = variante.clima ? climas.get(variante.clima) : p->getClima(climas);
    // The key follows the same choice as the climate, since it labels the monthly climate and the
    // error message.
    const std::string clave = variante.clima ? variante.clima : p->claveClima();
    // This ends the remaining variants; the caller turns it into the error text, and those already
    // added stay.
    if (!clima) throw core::UserDataError("No hay datos del clima «" + clave + "»");
    const iso::ClimaMensual climaMensual = iso::climaMensual(*clima, clave);
    // The variants call the monthly calculation directly, without the engine object used above,
    // because each needs its own collecting areas and climate.
    const iso::ResultadoMotorMensual c =
        iso::calculaDemandasISO52016(iso::entradaMotorMensual(*p, *variante.captacion), climaMensual);
    const iso::DemandasBrutasISO52016 d = iso::repartoMensual(iso::resultadoMensual(c), p->esResidencial());
    // Every variant gets the same initial and global data, so its primary energy differs from the
    // others' only through the two demands.
    const iso::DatosEdificioResultadosISO52016 registro(datos.iniciales, datos.globales, d.ddaBrutaCal, d.ddaBrutaRef);
    v.variantes.push_back({variante.nombre, d.ddaBrutaCal, d.ddaBrutaRef, registro.enPrim()});
  }
}

}  // namespace

// Works like the hourly entry point: an unrated project gives just the flag, and user data or file
// errors are returned as text with the results obtained before them.
CalculoMensualISO52016 calculoMensualISO52016(model::Proyecto& proyecto, const iso::Climas& climas) {
  CalculoMensualISO52016 v;
  v.calificado = proyecto.tarvo().getCasoValido();
  if (!v.calificado) return v;
  try {
    reuneMensual(v, proyecto, climas);
  } catch (const core::UserDataError& e) {
    v.error = e.what();
  } catch (const core::FileError& e) {
    v.error = e.what();
  }
  return v;
}

}  // namespace resultados
