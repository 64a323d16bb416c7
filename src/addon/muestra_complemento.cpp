// The stored record of the bundled sample's measure sets.
#include "addon/muestra_complemento.hpp"

#include <algorithm>

#include "addon/tipo_solucion.hpp"
#include "core/errors.hpp"
#include "core/pickle.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/huecos_tarvo.hpp"
#include "tarvo/standin/calificacion.hpp"
#include "tarvo/standin/grupo_medidas.hpp"

namespace addon {
namespace {

using core::Value;

// The sample house's rating object, rated: the building every group's measures apply to.
Value edificioBase(const tarvo::ArraysTarvo& a) {
  const tarvo::ArgumentosEdificio argumentos{.datosGenerales = a.datosGen,
                                             .datosEnvolvente = a.datosEnvolvente,
                                             .datosInstalaciones = a.datosInstalaciones,
                                             .programa = Value::bytes("Residencial"),
                                             .subgrupos = a.datosEnvolvente.items()[3],
                                             .datosSombras = a.datosSombras,
                                             .escala = Value(tarvo::standin::escalaResidencial()),
                                             .esEdificioExistente = a.esEdificioExistente};
  auto edificio = tarvo::standin::datosEdificio(argumentos);
  edificio->calificacion();
  return Value(core::ObjectPtr(edificio));
}

// The group named so of the sample, a copy, rated against the base building; for a whole-building
// group its file is the one given.
const core::HostObject& rated(const tarvo::ArraysTarvo& a, const std::string& nombre, const Value& base,
                              const std::filesystem::path& archivo, Value& guarda) {
  for (const Value& g : a.listadoConjuntosMMUsuario.list()) {
    if (core::hostText(g.object().get("nombre")) != nombre) continue;
    guarda = Value(g.object().clone());
    core::HostObject& copia = guarda.object();
    copia.set("datosEdificioOriginal", base);
    if (!archivo.empty()) copia.set(tarvo::atributosGrupo::kMejoras, Value(archivo.string()));
    tarvo::standin::calificacionGrupoMedidasMejora(copia);
    return copia;
  }
  throw core::InternalError("addon::informacionSerializadaMuestra: the sample has no group " + nombre);
}

void resultados(ConjuntoGuardado& c, const core::HostObject& grupo) {
  const tarvo::CifrasCalificacion r =
      tarvo::leeCifras(grupo.get("datosNuevoEdificio").object().get("datosResultados"),
                       "del conjunto de medidas de mejora «" + core::hostText(grupo.get("nombre")) + "» de la muestra");
  c.emisiones = r.requerida(tarvo::Cifra::emisiones);
  c.ddaBrutaCal = r.requerida(tarvo::Cifra::ddaBrutaCal);
  c.ddaBrutaRef = r.requerida(tarvo::Cifra::ddaBrutaRef);
}

// The names of the house's elements: its facades against the air, its openings.
std::vector<std::string> fachadas(const tarvo::ArraysTarvo& a) {
  std::vector<std::string> r;
  for (const Value& fila : a.datosEnvolvente.items()[0].items())
    if (core::hostText(fila.items()[1]) == "Fachada" && core::hostText(fila.items().back()) == "aire")
      r.push_back(core::hostText(fila.items()[0]));
  return r;
}
// The house's openings that face one of the renovated windows' orientations, in the house's order,
// as the glazing step picks a measure's openings (doors among them).
std::vector<std::string> huecosRenovados(const tarvo::ArraysTarvo& a) {
  std::vector<std::string> r;
  for (const Value& h : a.datosEnvolvente.items()[1].items()) {
    const std::string orientacion = core::hostText(h.object().get(tarvo::atributosHueco::kOrientacion));
    for (const tarvo::VentanaRehabilitadaMuestra& v : tarvo::kVentanasRehabilitadaMuestra)
      if (orientacion == v.orientacion)
        r.push_back(core::hostText(h.object().get(tarvo::atributosHueco::kDescripcion)));
  }
  return r;
}

// A window measure's choices per orientation, as the glazing panel stores them: each renovated
// orientation its glass, frame and airtightness class; "Todas" none.
MedidaHuecoGuardada ventanasRenovadas(const tarvo::ArraysTarvo& a) {
  MedidaHuecoGuardada m{.tipoSolucion = Value(std::string(orm::choiceText(TipoSolucion::VidrioYMarco)))};
  for (const tarvo::VentanaRehabilitadaMuestra& v : tarvo::kVentanasRehabilitadaMuestra) {
    const auto k = indiceOrientacion(v.orientacion);
    if (k == kOrientacionesGuardadas.size())
      throw core::InternalError(std::string("addon::informacionSerializadaMuestra: no orientation ") + v.orientacion);
    SeleccionOrientacionGuardada& s = m.orientaciones[k];
    s.vidrio = ProductoGuardado{.nombre = v.vidrio, .U = v.Uvidrio, .FS = v.FSvidrio, .ID = Value(v.idVidrio)};
    s.marco = ProductoGuardado{.nombre = v.marco, .U = v.Umarco, .ID = Value(v.idMarco)};
    s.estanqueidad = Value(v.estanqueidad);
  }
  m.elementos = huecosRenovados(a);
  m.costes = {30.0, 9800.0, 0.0};
  return m;
}

}  // namespace

InformacionSerializada informacionSerializadaMuestra(const tarvo::ArraysTarvo& a,
                                                     const std::filesystem::path& rutaRehabilitada) {
  const Value base = edificioBase(a);
  InformacionSerializada info;

  Value guarda;
  ConjuntoGuardado premium{.esPremium = true};
  resultados(premium, rated(a, "Envolvente", base, {}, guarda));
  info.put("Envolvente", premium);

  // The renovated house's measures, those its file holds and no other: the facade insulation, the
  // windows and the installations (viviendaRehabilitadaMuestra). A set rebuilt from them and changed
  // back writes that very building again.
  ConjuntoGuardado completo;
  resultados(completo, rated(a, tarvo::kArchivoRehabilitadaMuestra, base, rutaRehabilitada, guarda));
  GrupoMedidasGuardado grupo;
  grupo.medidasAislamiento.push_back(MedidaAislamientoGuardada{
      .tipoSolucion = Value(std::string(orm::choiceText(TipoSolucion::Sate))),
      .productoSeleccionado = ProductoGuardado{.nombre = "Panel LM 035", .conductividad = 0.035, .espesor = 8.0},
      .acabadoSeleccionado = ProductoGuardado{.nombre = "Mortero acrílico", .conductividad = 0.7},
      // The catalogue's board for that insulation, under the same finish.
      .placaSeleccionado = ProductoGuardado{.nombre = "Placa de yeso 15", .conductividad = 0.25},
      .ID = Value(std::int64_t{1}),
      .costes = {40.0, 14500.0, 0.0},
      .elementos = fachadas(a)});
  grupo.medidasHueco.push_back(ventanasRenovadas(a));
  grupo.medidaInstalacion = MedidaInstalacionGuardada{
      .datosInstalaciones = tarvo::viviendaRehabilitadaMuestra().datosInstalaciones, .costes = {20.0, 9000.0, 150.0}};
  completo.listadoMedidas.push_back(std::move(grupo));
  info.put("muestra-rehabilitada", std::move(completo));
  return info;
}

void complementoMuestra(tarvo::ArraysTarvo& a, const std::filesystem::path& rutaRehabilitada,
                        const std::string& fabricante) {
  const std::string texto = escribirInformacionSerializada(informacionSerializadaMuestra(a, rutaRehabilitada));
  if (!a.diccInformacionExtra.isDict()) a.diccInformacionExtra = Value::makeDict();
  a.diccInformacionExtra.dict().set(model::filas::haciaTarvo(Value(fabricante)),
                                    model::filas::haciaTarvo(Value(texto)));
}

}  // namespace addon
