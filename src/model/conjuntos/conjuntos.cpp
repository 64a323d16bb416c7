// What the measure sets' operations share.
#include "model/conjuntos/conjuntos.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace model::conjuntos {
namespace {

// What the host's rating leaves on a rating object: whether it could rate it, and if not why.
constexpr std::string_view kCasoValido = "casoValido";
constexpr std::string_view kMensajeError = "mensajeError";

}  // namespace

double campoResultado(const Value& resultados, std::string_view campo, std::string_view de) {
  if (!resultados.isObject())
    throw core::UserDataError("No hay resultados " + std::string(de) + ": hay que calificarlo antes");
  const core::HostObject& objeto = resultados.object();
  if (!objeto.has(campo))
    throw core::FileError("Los resultados " + std::string(de) + " no tienen «" + std::string(campo) + "»");
  const Value& v = objeto.get(campo);
  if (v.isInt() || v.isLong() || v.isReal()) return v.asReal();
  throw core::FileError("Los resultados " + std::string(de) + " dan «" + std::string(campo) + "» como " +
                        core::toRepr(v) + ", que no es un número");
}

tarvo::CifrasCalificacion cifrasDelProyecto(const Proyecto& proyecto) {
  return tarvo::leeCifras(proyecto.resultados(), "del proyecto");
}

tarvo::CifrasCalificacion cifrasMejoradas(const ConjuntoMedidaMejora& conjunto) {
  return tarvo::leeCifras(resultadosMejorados(conjunto), delConjunto(conjunto));
}

bool comparaPorElementos(const ConjuntoMedidaMejora& conjunto) {
  const auto* tipo = conjunto.cls().entry<TipoConjunto>();
  if (!tipo) throw core::InternalError(conjunto.cls().name() + " has no kind entry TipoConjunto");
  return tipo->comparacion == ComparacionConjunto::PorElementos;
}

std::vector<MedidaMejora*> medidasDeClase(const ConjuntoMedidaMejora& conjunto, ClaseMedida clase) {
  std::vector<MedidaMejora*> out;
  // A set that never had a measure has no list; related() reads it as empty.
  for (MedidaMejora* medida : conjunto.related(ConjuntoMedidaMejora::medidas))
    if (medida->claseMedida() == clase) out.push_back(medida);
  return out;
}

namespace {

// The measure list of the set's host measure group as it stands; null without one.
Value mejorasDelGrupo(const ConjuntoMedidaMejora& conjunto) {
  const Value grupo = conjunto.value(ConjuntoMedidaMejora::conjuntoTarvo);
  if (!grupo.isObject() || !grupo.object().has(tarvo::atributosGrupo::kMejoras)) return Value();
  return grupo.object().get(tarvo::atributosGrupo::kMejoras);
}

}  // namespace

void anotaMejorasDelProyectoMejorado(ConjuntoMedidaMejora& conjunto) {
  conjunto.set(ConjuntoMedidaMejora::mejorasProyectoMejorado, core::deepCopy(mejorasDelGrupo(conjunto)));
}

bool proyectoMejoradoAlDia(const ConjuntoMedidaMejora& conjunto) {
  if (!conjunto.parent(ConjuntoMedidaMejora::proyectoMejorado)) return false;
  // A project linked without a note of what it was built from cannot be shown to match.
  if (!conjunto.holds(ConjuntoMedidaMejora::mejorasProyectoMejorado)) return false;
  return core::mismoValorHost(conjunto.value(ConjuntoMedidaMejora::mejorasProyectoMejorado), mejorasDelGrupo(conjunto));
}

Emparejamiento emparejaPorPosicion(const std::vector<std::optional<std::string>>& nombres,
                                   const std::vector<std::optional<std::string>>& otros,
                                   const std::function<bool(std::size_t)>& mismoSalvoNombre) {
  Emparejamiento r;
  r.homologos.assign(nombres.size(), std::nullopt);
  std::vector<bool> tomado(otros.size(), false);
  for (std::size_t i = 0; i < nombres.size() && i < otros.size(); ++i)
    if (nombres[i] == otros[i]) {
      r.homologos[i] = i;
      tomado[i] = true;
    }
  // What the positions left, by name: a name borne once on each side pairs its two items.
  struct Restantes {
    std::vector<std::size_t> propios, otros;
  };
  std::map<std::string, Restantes> porNombre;
  for (std::size_t i = 0; i < nombres.size(); ++i)
    if (!r.homologos[i] && nombres[i]) porNombre[*nombres[i]].propios.push_back(i);
  for (std::size_t j = 0; j < otros.size(); ++j)
    if (!tomado[j] && otros[j]) porNombre[*otros[j]].otros.push_back(j);
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    if (r.homologos[i] || !nombres[i]) continue;
    const Restantes& n = porNombre.at(*nombres[i]);
    if (n.otros.empty()) continue;
    if (n.propios.size() == 1 && n.otros.size() == 1) {
      r.homologos[i] = n.otros.front();
    } else if (std::find(r.ambiguos.begin(), r.ambiguos.end(), *nombres[i]) == r.ambiguos.end()) {
      r.ambiguos.push_back(*nombres[i]);
    }
  }
  if (!mismoSalvoNombre) return r;
  for (const std::optional<std::size_t>& h : r.homologos)
    if (h) tomado[*h] = true;
  const auto ambiguo = [&](const std::optional<std::string>& n) {
    return n && std::find(r.ambiguos.begin(), r.ambiguos.end(), *n) != r.ambiguos.end();
  };
  for (std::size_t k = 0; k < nombres.size() && k < otros.size(); ++k)
    if (!r.homologos[k] && !tomado[k] && !ambiguo(nombres[k]) && !ambiguo(otros[k]) && mismoSalvoNombre(k)) {
      r.homologos[k] = k;
      tomado[k] = true;
    }
  return r;
}

std::optional<std::string> nombreParaEmparejar(const RegistroModelo& elemento) {
  const Value v = elemento.value(RegistroModelo::nombre);
  if (v.isNull()) return std::nullopt;
  return core::hostText(v);
}

std::vector<Value> datosSalvoNombre(const Cerramiento& elemento) {
  return {elemento.value(Cerramiento::superficie), elemento.value(Cerramiento::tipo),
          elemento.value(Cerramiento::orientacion)};
}

std::vector<Value> datosSalvoNombre(const Hueco& hueco) {
  // Its orientation is its element's: an opening of no element has none.
  const std::optional<std::string> orientacion =
      hueco.parent(Hueco::cerramiento) ? hueco.orientacion() : std::nullopt;
  return {hueco.value(Hueco::superficie), hueco.value(Hueco::multiplicador),
          orientacion ? Value(*orientacion) : Value()};
}

namespace {

template <class E>
bool mismosDatos(const E& uno, const E& otro) {
  const std::vector<Value> a = datosSalvoNombre(uno);
  const std::vector<Value> b = datosSalvoNombre(otro);
  // Its area first: an element of no area is nothing measured.
  if (a.front().isNull()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!core::mismoValorHost(a[i], b[i])) return false;
  return true;
}

}  // namespace

bool mismoSalvoNombre(const Cerramiento& uno, const Cerramiento& otro) { return mismosDatos(uno, otro); }
bool mismoSalvoNombre(const Hueco& uno, const Hueco& otro) { return mismosDatos(uno, otro); }

void exigeDistinguibles(const std::vector<std::string>& ambiguos, const ConjuntoMedidaMejora& conjunto) {
  if (ambiguos.empty()) return;
  std::string nombres;
  for (const std::string& n : ambiguos) nombres += (nombres.empty() ? "«" : ", «") + n + "»";
  throw core::UserDataError("No se pueden distinguir los elementos llamados " + nombres +
                            " del proyecto y del edificio mejorado " + delConjunto(conjunto) +
                            ": hay varios con el mismo nombre y no están en el mismo orden. Dé a cada uno un "
                            "nombre distinto");
}

std::string delConjunto(const ConjuntoMedidaMejora& conjunto) {
  return "del conjunto de medidas de mejora «" + core::hostText(conjunto.value(ConjuntoMedidaMejora::nombre)) + "»";
}

Value edificioMejorado(const ConjuntoMedidaMejora& conjunto) {
  const Value grupo = conjunto.value(ConjuntoMedidaMejora::conjuntoTarvo);
  if (!grupo.isObject() || !grupo.object().has(tarvo::atributosGrupo::kDatosNuevoEdificio)) return Value();
  return grupo.object().get(tarvo::atributosGrupo::kDatosNuevoEdificio);
}

std::optional<std::string> porQueTarvoNoCalificaElMejorado(const ConjuntoMedidaMejora& conjunto) {
  const Value edificio = edificioMejorado(conjunto);
  if (!edificio.isObject() || !edificio.object().has(kCasoValido) || edificio.object().get(kCasoValido).truthy())
    return std::nullopt;
  const Value mensaje = edificio.object().has(kMensajeError) ? edificio.object().get(kMensajeError) : Value();
  const std::string texto = mensaje.isText() || mensaje.isBytes() ? core::hostText(mensaje) : std::string();
  return texto.empty() ? std::string("el edificio mejorado no se ha podido calificar") : texto;
}

Value resultadosMejorados(const ConjuntoMedidaMejora& conjunto) {
  // An improved building the host could not rate holds no figures: its rating says which datum of
  // which row stops it, and that is what the user is told, not a figure it lacks.
  if (const std::optional<std::string> motivo = porQueTarvoNoCalificaElMejorado(conjunto))
    throw core::UserDataError("No hay resultados " + delConjunto(conjunto) + ": " + *motivo);
  return conjunto.resultados();
}

Value resultadosMejoradosCalificados(const ConjuntoMedidaMejora& conjunto) {
  Value resultados = resultadosMejorados(conjunto);
  if (resultados.isNull())
    throw core::UserDataError("El conjunto de medidas de mejora «" +
                              core::hostText(conjunto.value(ConjuntoMedidaMejora::nombre)) +
                              "» aún no se ha calificado");
  return resultados;
}

Proyecto& proyectoMejorado(const ConjuntoMedidaMejora& conjunto) {
  if (Proyecto* p = conjunto.parent(ConjuntoMedidaMejora::proyectoMejorado)) return *p;
  throw core::UserDataError("El conjunto de medidas de mejora «" +
                            core::hostText(conjunto.value(ConjuntoMedidaMejora::nombre)) +
                            "» aún no tiene su proyecto mejorado: hay que convertirlo en caso base antes");
}

}  // namespace model::conjuntos
