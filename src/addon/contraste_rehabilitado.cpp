// The renovated building a whole-building set was read with, held against its project.
#include "addon/contraste_rehabilitado.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>

#include "addon/conjuntos_complemento.hpp"
#include "addon/grupos_tarvo.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/traduccion.hpp"
#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace addon {
namespace {
// Its own names, apart from those of the files a unity build joins it with.
namespace contraste {

using core::Value;
using model::MedidaMejora;
namespace g = tarvo::atributosGrupo;

// The envelope's lists, in the host's envelope array.
constexpr std::size_t kOpacos = 0;
constexpr std::size_t kHuecos = 1;
constexpr std::size_t kPuentes = 2;

constexpr std::size_t posicionDe(ListaEnvolvente lista) {
  switch (lista) {
    case ListaEnvolvente::Opacos:
      return kOpacos;
    case ListaEnvolvente::Huecos:
      return kHuecos;
    case ListaEnvolvente::Puentes:
      return kPuentes;
  }
  return kOpacos;
}

bool esSecuencia(const Value& v) { return v.isList() || v.isTuple(); }
bool esTexto(const Value& v) { return v.isText() || v.isBytes(); }

std::optional<double> comoNumero(const Value& v) {
  if (v.isInt() || v.isLong() || v.isReal()) return v.asReal();
  if (esTexto(v)) return core::num::parseReal(core::hostText(v));
  return std::nullopt;
}

// A value as the user reads it: a text as it is, a number as the host writes it.
std::string mostrado(const Value& v) {
  if (esTexto(v)) return core::hostText(v);
  if (v.isBool()) return v.asBool() ? "sí" : "no";
  if (v.isInt() || v.isLong() || v.isReal()) return core::num::textoHost(v.asReal());
  if (v.isNull()) return "-";
  return core::toRepr(v);
}

const Value& item(const Value& lista, std::size_t i) {
  static const Value nulo;
  return esSecuencia(lista) && i < lista.items().size() ? lista.items()[i] : nulo;
}

const core::List& filas(const Value& lista) {
  static const core::List ninguna;
  return esSecuencia(lista) ? lista.items() : ninguna;
}

const Value& atributo(const Value& objeto, std::string_view nombre) {
  static const Value nulo;
  return objeto.isObject() && objeto.object().has(nombre) ? objeto.object().get(nombre) : nulo;
}


// --- opaque elements ---

// What of an opaque element's row is the project's own, as the certifier measures it in the host: its
// name, type, area and orientation. The rest is the renovated building's writing, which takes every
// element into its family's known layout (its U, mass, composition, mode and typed values, and
// whatever earlier writings made of them).
constexpr std::size_t kCeldasDelProyecto[] = {0, 1, 2, 5};

core::Mensaje etiquetaOpaca(std::size_t i) {
  switch (i) {
    case 0: return core::Mensaje(traducible("su nombre"));
    case 1: return core::Mensaje(traducible("su tipo"));
    case 2: return core::Mensaje(traducible("su superficie"));
    default: return core::Mensaje(traducible("su orientación"));
  }
}

// --- openings ---

// What of an opening is the project's own, as the certifier measures it in the host: its name, area,
// orientation and number. Its glass, frame, airtightness and the figures they give are a window
// measure's where one changes it, and the writing's otherwise (its place in the host's library, the
// kind of glass).
const std::set<std::string, std::less<>> kAtributosDelProyectoHueco = {"nombre", "descripcion", "superficie", "area",
                                                                      "orientacion", "multiplicador"};
bool esNombreDeHueco(std::string_view a) { return a == "nombre" || a == "descripcion"; }

// --- thermal bridges: the name, the mark "PT", the kind, ψ, the length, ... ---
constexpr std::size_t kTipoPuente = 2;
constexpr std::size_t kPsi = 3;

core::Mensaje etiquetaPuente(std::size_t i) {
  switch (i) {
    case 0: return core::Mensaje(traducible("su nombre"));
    case 2: return core::Mensaje(traducible("su tipo"));
    case kPsi: return core::Mensaje(traducible("su transmitancia lineal"));
    case 4: return core::Mensaje(traducible("su longitud"));
    case 7: return core::Mensaje(traducible("su cerramiento"));
    case 8: return core::Mensaje(traducible("su zona"));
    default: return core::Mensaje(traducible("su dato %s"), {std::to_string(i + 1)});
  }
}

// Whether two rows of a list are one element but for its name: the data the certifier measures in
// the host the same (a bridge's row but its transmittance, which a measure may give it).
bool mismoSalvoNombre(ListaEnvolvente lista, const Value& r, const Value& p) {
  if (lista == ListaEnvolvente::Huecos) {
    if (!r.isObject() || !p.isObject()) return false;
    for (const std::string& a : kAtributosDelProyectoHueco)
      if (!esNombreDeHueco(a) && !core::mismoValorHost(atributo(r, a), atributo(p, a))) return false;
    return true;
  }
  if (!esSecuencia(r) || !esSecuencia(p) || r.items().size() != p.items().size()) return false;
  for (std::size_t i = 1; i < p.items().size(); ++i) {
    const bool delProyecto = lista == ListaEnvolvente::Puentes
                                 ? i != kPsi
                                 : std::find(std::begin(kCeldasDelProyecto), std::end(kCeldasDelProyecto), i) !=
                                       std::end(kCeldasDelProyecto);
    if (delProyecto && !core::mismoValorHost(r.items()[i], p.items()[i])) return false;
  }
  return true;
}

core::Mensaje difiere(const std::string& elemento, core::Mensaje que, const Value& rehabilitado,
                      const Value& proyecto) {
  return core::Mensaje(traducible("«%s» tiene %s %s en el edificio rehabilitado y %s en el proyecto"),
                       {elemento, std::move(que), mostrado(rehabilitado), mostrado(proyecto)});
}

// The project's own element of its row `k`: the project keeps the host's rows in their order; none
// where the row is not the element's (another length, another name).
template <class E>
const E* elementoDeLaFila(const std::vector<E*>& elementos, std::size_t filas, std::size_t k,
                          const std::optional<std::string>& nombre) {
  if (elementos.size() != filas || k >= elementos.size() || !nombre) return nullptr;
  return model::conjuntos::nombreParaEmparejar(*elementos[k]) == nombre ? elementos[k] : nullptr;
}

struct Contraste {
  const ConjuntoComplemento& conjunto;
  // The project's own elements, one for each of its rows, in their order.
  std::vector<model::Cerramiento*> opacos;
  std::vector<model::Hueco*> huecos;
  std::vector<core::Mensaje> lineas;
  // The pairing of each list, worked out once.
  FilasEmparejadas pares[3];

  // The thermal-bridge measures' transmittance for a kind of bridge: the last measure giving one.
  std::optional<double> psiDeLasMedidas(const std::string& tipo) const {
    std::optional<double> psi;
    for (const MedidaMejora* m : conjunto.medidasConjuntoPT())
      if (const std::optional<double> suyo = m->transmitanciaParaTipo(tipo)) psi = suyo;
    return psi;
  }

  // The first datum of the project's own in which a pair of rows differs, said.
  void comparaPar(ListaEnvolvente lista, const Value& r, const Value& p) {
    const std::string nombre = nombreDeFila(p).value_or("");
    if (lista == ListaEnvolvente::Huecos) {
      if (!r.isObject() || !p.isObject()) {
        otraFila(r, p, nombre);
        return;
      }
      // Its name first: a row of another opening at this place is told by it.
      std::vector<std::string> atributos = {"nombre", "descripcion"};
      for (const core::HostObject* o : {&r.object(), &p.object()})
        for (const auto& [a, v] : o->attributes())
          if (std::find(atributos.begin(), atributos.end(), a) == atributos.end()) atributos.emplace_back(a);
      for (const std::string& a : atributos) {
        if (!kAtributosDelProyectoHueco.contains(a)) continue;
        if (core::mismoValorHost(atributo(r, a), atributo(p, a))) continue;
        const core::Mensaje que = esNombreDeHueco(a) ? core::Mensaje(traducible("su nombre"))
                                                     : core::Mensaje(traducible("su dato «%s»"), {a});
        lineas.push_back(difiere(nombre, que, atributo(r, a), atributo(p, a)));
        return;
      }
      return;
    }
    if (!esSecuencia(r) || !esSecuencia(p) || r.items().size() != p.items().size()) {
      otraFila(r, p, nombre);
      return;
    }
    if (lista == ListaEnvolvente::Opacos) {
      for (const std::size_t i : kCeldasDelProyecto) {
        if (i >= p.items().size() || core::mismoValorHost(r.items()[i], p.items()[i])) continue;
        lineas.push_back(difiere(nombre, etiquetaOpaca(i), r.items()[i], p.items()[i]));
        return;
      }
      return;
    }
    const bool medida = p.items().size() > kTipoPuente && psiDeLasMedidas(mostrado(p.items()[kTipoPuente])).has_value();
    for (std::size_t i = 0; i < p.items().size(); ++i) {
      if (medida && i == kPsi) continue;
      if (core::mismoValorHost(r.items()[i], p.items()[i])) continue;
      lineas.push_back(difiere(nombre, etiquetaPuente(i), r.items()[i], p.items()[i]));
      return;
    }
  }

  // A row that cannot be held against the project's cell by cell: said when it is not the same.
  void otraFila(const Value& rehabilitado, const Value& proyecto, const std::string& nombre) {
    if (!core::mismoValorHost(rehabilitado, proyecto))
      lineas.push_back(core::Mensaje(traducible("«%s» tiene otra fila en el edificio rehabilitado"), {nombre}));
  }

  // Whether a maker's measure of the set acts on the set's element of the project's row `k` of
  // `lista`, one of `elementos`: the measure's name when one does, the empty text when none of the
  // set's measures of the element's kind does, none when the set holds no such measure.
  template <class E>
  std::optional<std::string> medidaQueActua(const std::vector<E*>& elementos, const Value& proyecto, std::size_t k,
                                            bool huecos) const {
    std::optional<std::string> r;
    const E* e = elementoDeLaFila(elementos, filas(proyecto).size(), k, nombreDeFila(filas(proyecto)[k]));
    for (const MedidaMejora* m : conjunto.medidasEnOrden()) {
      const MedidaFabricante* f = comoMedidaFabricante(m);
      if (!f || f->esAislamiento() == huecos) continue;
      if (!r) r = std::string();
      if (e && f->actuaSobreElemento(*e) == true) return f->nombreEnLaPagina();
    }
    return r;
  }

  // An element of the project the renovated building has not: added since the set was made.
  core::Mensaje anadido(ListaEnvolvente lista, const Value& proyecto, std::size_t k) const {
    const std::string nombre = nombreDeFila(filas(proyecto)[k]).value_or("");
    std::optional<std::string> medida;
    if (lista == ListaEnvolvente::Opacos) medida = medidaQueActua(opacos, proyecto, k, false);
    if (lista == ListaEnvolvente::Huecos) medida = medidaQueActua(huecos, proyecto, k, true);
    if (!medida)
      return core::Mensaje(traducible("«%s» está en el proyecto y no en el edificio rehabilitado"), {nombre});
    if (medida->empty())
      return core::Mensaje(traducible("«%s» está en el proyecto y no en el edificio rehabilitado, y ninguna medida "
                                      "del conjunto actúa sobre él"),
                           {nombre});
    return core::Mensaje(traducible("«%s» está en el proyecto y no en el edificio rehabilitado, y la medida «%s» "
                                    "actúa ahora sobre él"),
                         {nombre, *medida});
  }

  // One list of the envelope: its rows paired, then what went, what changed and what came.
  void lista(ListaEnvolvente cual, const Value& rehabilitadas, const Value& proyecto) {
    FilasEmparejadas& e = pares[posicionDe(cual)];
    e = emparejaConElProyecto(cual, rehabilitadas, proyecto);
    const auto ambiguo = [&](const Value& fila) {
      const std::optional<std::string> n = nombreDeFila(fila);
      return n && std::find(e.ambiguos.begin(), e.ambiguos.end(), *n) != e.ambiguos.end();
    };
    for (const std::string& nombre : e.ambiguos)
      lineas.push_back(core::Mensaje(traducible("no se pueden distinguir los elementos llamados «%s» del edificio "
                                                "rehabilitado y del proyecto: hay varios con ese nombre y no están en "
                                                "el mismo orden"),
                                     {nombre}));
    const core::List& r = filas(rehabilitadas);
    const core::List& p = filas(proyecto);
    for (std::size_t k = 0; k < r.size(); ++k) {
      if (const std::optional<std::size_t> j = e.delRehabilitado[k]) {
        comparaPar(cual, r[k], p[*j]);
      } else if (!ambiguo(r[k])) {
        lineas.push_back(core::Mensaje(traducible("«%s» está en el edificio rehabilitado y no en el proyecto"),
                                       {nombreDeFila(r[k]).value_or("")}));
      }
    }
    for (std::size_t k = 0; k < p.size(); ++k)
      if (!e.delProyecto[k] && !ambiguo(p[k])) lineas.push_back(anadido(cual, proyecto, k));
  }

  // A bridge measure the file carries gives one of its bridges its transmittance, at least.
  void medidasDePuentes(const Value& rehabilitados) {
    for (const MedidaMejora* m : conjunto.medidasConjuntoPT()) {
      std::optional<core::Mensaje> falta;
      bool lleva = false;
      for (const Value& r : filas(rehabilitados)) {
        if (lleva) break;
        if (!esSecuencia(r) || r.items().size() <= kPsi) continue;
        const std::optional<double> psi = m->transmitanciaParaTipo(mostrado(r.items()[kTipoPuente]));
        if (!psi) continue;
        const std::optional<double> leido = comoNumero(r.items()[kPsi]);
        if (leido && std::abs(*leido - *psi) < 1e-9) {
          lleva = true;
        } else if (!falta) {
          falta = core::Mensaje(
              traducible("el registro guardado tiene la medida «%s», que el edificio rehabilitado no lleva: «%s» tiene "
                         "%s %s en el edificio rehabilitado y la medida le da %s"),
              {m->nombreRegistro().value_or(""), nombreDeFila(r).value_or(""), etiquetaPuente(kPsi),
               mostrado(r.items()[kPsi]), core::num::textoHost(*psi)});
        }
      }
      if (!lleva && falta) lineas.push_back(std::move(*falta));
    }
  }

  // The installations: the project's, or those of the set's installations measure.
  void instalaciones(const Value& rehabilitadas, const Value& delProyecto) {
    const std::vector<MedidaMejora*> medidas = conjunto.medidasConjuntoInstalaciones();
    const MedidaMejora* medida = medidas.empty() ? nullptr : medidas.back();
    Value esperadas = delProyecto;
    if (medida) {
      const Value registro = medida->value(MedidaMejora::datosOriginalTarvo);
      esperadas = esSecuencia(registro) && registro.items().size() == 3 ? registro.items()[1] : registro;
    }
    if (core::mismoValorHost(rehabilitadas, esperadas)) return;
    // The first installation that differs, by its service's list and its position there.
    std::string instalacion;
    const std::size_t listas = std::max(filas(rehabilitadas).size(), filas(esperadas).size());
    for (std::size_t l = 0; l < listas && instalacion.empty(); ++l) {
      const Value& r = item(rehabilitadas, l);
      const Value& e = item(esperadas, l);
      if (core::mismoValorHost(r, e)) continue;
      const std::size_t n = std::max(filas(r).size(), filas(e).size());
      for (std::size_t f = 0; f < n && instalacion.empty(); ++f)
        if (!core::mismoValorHost(item(r, f), item(e, f)))
          instalacion = nombreDeFila(esSecuencia(item(e, f)) ? item(e, f) : item(r, f)).value_or("");
    }
    if (medida)
      lineas.push_back(core::Mensaje(
          traducible("el registro guardado tiene la medida «%s», cuyas instalaciones no son las del edificio "
                     "rehabilitado (la primera que difiere, «%s»)"),
          {medida->nombreRegistro().value_or(""), instalacion}));
    else
      lineas.push_back(core::Mensaje(
          traducible("las instalaciones del edificio rehabilitado no son las del proyecto (la primera que difiere, «%s»), y "
                     "ninguna medida del conjunto las cambia"),
          {instalacion}));
  }

  // A maker's measure the file carries changes one of the elements it acts on, at least: an element
  // of the project it acts on whose renovated row (its pair) is not the project's.
  void medidasDelFabricante(const Value& envolventeRehabilitada, const Value& envolventeProyecto) {
    for (const MedidaMejora* m : conjunto.medidasEnOrden()) {
      const MedidaFabricante* f = comoMedidaFabricante(m);
      if (!f) continue;
      const bool hueco = !f->esAislamiento();
      const std::size_t cual = hueco ? kHuecos : kOpacos;
      const core::List& r = filas(item(envolventeRehabilitada, cual));
      const core::List& p = filas(item(envolventeProyecto, cual));
      const FilasEmparejadas& e = pares[cual];
      std::optional<core::Mensaje> sinCambio;
      bool lleva = false;
      for (std::size_t k = 0; k < p.size() && !lleva; ++k) {
        const std::optional<std::size_t> suya = e.delProyecto[k];
        if (!suya) continue;
        const std::optional<std::string> nombre = nombreDeFila(p[k]);
        std::optional<bool> actua;
        if (hueco) {
          if (const model::Hueco* h = elementoDeLaFila(huecos, p.size(), k, nombre)) actua = f->actuaSobreElemento(*h);
        } else if (const model::Cerramiento* c = elementoDeLaFila(opacos, p.size(), k, nombre)) {
          actua = f->actuaSobreElemento(*c);
        }
        if (actua != true) continue;
        if (!core::mismoValorHost(r[*suya], p[k])) {
          lleva = true;
        } else if (!sinCambio) {
          sinCambio =
              core::Mensaje(traducible("el registro guardado tiene la medida «%s», que el edificio rehabilitado no "
                                       "lleva: «%s» está en él como en el proyecto"),
                            {f->nombreEnLaPagina(), nombre.value_or("")});
        }
      }
      if (!lleva && sinCambio) lineas.push_back(std::move(*sinCambio));
    }
  }
};

}  // namespace contraste
}  // namespace

std::optional<std::string> nombreDeFila(const core::Value& fila) {
  using namespace contraste;
  if (esSecuencia(fila) && !fila.items().empty() && esTexto(fila.items()[0])) return core::hostText(fila.items()[0]);
  if (fila.isObject())
    for (const char* clave : {"descripcion", "nombre"})
      if (esTexto(atributo(fila, clave))) return core::hostText(atributo(fila, clave));
  return std::nullopt;
}

FilasEmparejadas emparejaConElProyecto(ListaEnvolvente lista, const core::Value& rehabilitadas,
                                       const core::Value& delProyecto) {
  using namespace contraste;
  const core::List& r = filas(rehabilitadas);
  const core::List& p = filas(delProyecto);
  const auto nombres = [](const core::List& l) {
    std::vector<std::optional<std::string>> n;
    n.reserve(l.size());
    for (const Value& fila : l) n.push_back(nombreDeFila(fila));
    return n;
  };
  const std::vector<std::optional<std::string>> deR = nombres(r);
  const std::vector<std::optional<std::string>> deP = nombres(p);
  // A row renamed in the host is the element at its place whose data the certifier measures there are
  // the same; measured otherwise too, it is told as one element gone and another come.
  model::conjuntos::Emparejamiento e = model::conjuntos::emparejaPorPosicion(
      deR, deP, [&](std::size_t k) { return mismoSalvoNombre(lista, r[k], p[k]); });
  FilasEmparejadas pares;
  pares.delRehabilitado = std::move(e.homologos);
  pares.delProyecto.assign(p.size(), std::nullopt);
  for (std::size_t k = 0; k < r.size(); ++k)
    if (const std::optional<std::size_t> j = pares.delRehabilitado[k]) pares.delProyecto[*j] = k;
  pares.ambiguos = std::move(e.ambiguos);
  return pares;
}

core::Value filasRehabilitadas(const ConjuntoComplemento& conjunto, ListaEnvolvente lista) {
  using namespace contraste;
  const Value edificio = model::conjuntos::edificioMejorado(conjunto);
  if (!edificio.isObject() || !edificio.object().has(g::kDatosEnvolvente)) return Value();
  return item(edificio.object().get(g::kDatosEnvolvente), posicionDe(lista));
}

bool tieneFilasCalificadas(const ConjuntoComplemento& conjunto) {
  using namespace contraste;
  return !filas(filasRehabilitadas(conjunto, ListaEnvolvente::Opacos)).empty() ||
         !filas(filasRehabilitadas(conjunto, ListaEnvolvente::Huecos)).empty();
}

core::Value filasDelProyecto(const ConjuntoComplemento& conjunto, ListaEnvolvente lista) {
  using namespace contraste;
  const model::Proyecto* proyecto = conjunto.parent(ConjuntoComplemento::proyecto);
  if (!proyecto) return Value();
  return item(proyecto->tarvo().miembro(model::Tarvo::datosEnvolvente), posicionDe(lista));
}

std::vector<core::Mensaje> diferenciasConElProyecto(const ConjuntoComplemento& conjunto) {
  using namespace contraste;
  const Value grupo = conjunto.value(ConjuntoComplemento::conjuntoTarvo);
  const model::Proyecto* proyecto = conjunto.parent(ConjuntoComplemento::proyecto);
  const Value edificio = model::conjuntos::edificioMejorado(conjunto);
  if (!esGrupoEdificioCompleto(grupo) || !proyecto || !edificio.isObject() || !edificio.object().has(g::kDatosEnvolvente))
    return {};
  // A set without the maker's products keeps the host's renovated building as the host made it: the
  // add-on never builds one for it, so there is nothing of its own to hold against the project.
  if (!conjunto.tieneProductos()) return {};
  const Value rehabilitada = edificio.object().get(g::kDatosEnvolvente);
  if (!tieneFilasCalificadas(conjunto)) return {};
  const Value delProyecto = proyecto->tarvo().miembro(model::Tarvo::datosEnvolvente);
  Contraste c{
      conjunto, proyecto->related(model::Proyecto::cerramientos), proyecto->related(model::Proyecto::huecos), {}, {}};
  for (const ListaEnvolvente l : {ListaEnvolvente::Opacos, ListaEnvolvente::Huecos, ListaEnvolvente::Puentes})
    c.lista(l, item(rehabilitada, posicionDe(l)), item(delProyecto, posicionDe(l)));
  c.medidasDePuentes(item(rehabilitada, kPuentes));
  // The zones and whatever else the envelope array holds, as they are.
  const std::size_t resto = std::max(filas(rehabilitada).size(), filas(delProyecto).size());
  for (std::size_t i = kPuentes + 1; i < resto; ++i)
    if (!core::mismoValorHost(item(rehabilitada, i), item(delProyecto, i)))
      c.lineas.push_back(core::Mensaje(i == kPuentes + 1 ? traducible("sus zonas no son las del proyecto")
                                                         : traducible("su envolvente no es la del proyecto")));
  if (grupo.object().has(g::kDatosInstalaciones))
    c.instalaciones(grupo.object().get(g::kDatosInstalaciones),
                    proyecto->tarvo().miembro(model::Tarvo::datosInstalaciones));
  c.medidasDelFabricante(rehabilitada, delProyecto);
  return c.lineas;
}

core::Mensaje diferenciasEnUna(const std::vector<core::Mensaje>& diferencias) {
  std::string palabras;
  std::vector<core::Mensaje::Relleno> partes;
  for (const core::Mensaje& d : diferencias) {
    palabras += palabras.empty() ? "%s" : "; %s";
    partes.emplace_back(d);
  }
  return core::Mensaje(palabras, std::move(partes));
}

core::Mensaje avisoNoCoincideConElProyecto(const std::string& nombre, const std::vector<core::Mensaje>& diferencias) {
  return core::Mensaje(
      traducible("El edificio rehabilitado del conjunto «%s» no es el proyecto con sus medidas: %s. El "
                 "conjunto se califica de nuevo con sus medidas sobre el proyecto, y así se devuelve a "
                 "Tarvo al cerrar el complemento; hasta entonces Tarvo lo tiene como estaba, y así lo "
                 "guarda si se guarda el proyecto."),
      {nombre, diferenciasEnUna(diferencias)});
}

}  // namespace addon
