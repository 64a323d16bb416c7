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

bool esSecuencia(const Value& v) { return v.isList() || v.isTuple(); }
bool esTexto(const Value& v) { return v.isText() || v.isBytes(); }

std::optional<double> comoNumero(const Value& v) {
  if (v.isInt() || v.isLong() || v.isReal()) return v.asReal();
  if (esTexto(v)) return core::num::parseReal(core::hostText(v));
  return std::nullopt;
}

// Whether two host values hold the same as the host reads them: a number and its text ("54.00",
// 54.0), a text and its bytes, a list and a tuple of the same items are the same value.
bool mismoValor(const Value& a, const Value& b, int profundidad = 0) {
  if (profundidad > 64) return false;
  if (esSecuencia(a) || esSecuencia(b)) {
    if (!esSecuencia(a) || !esSecuencia(b) || a.items().size() != b.items().size()) return false;
    for (std::size_t i = 0; i < a.items().size(); ++i)
      if (!mismoValor(a.items()[i], b.items()[i], profundidad + 1)) return false;
    return true;
  }
  if (a.isObject() || b.isObject()) {
    if (!a.isObject() || !b.isObject()) return false;
    const core::HostObject& x = a.object();
    const core::HostObject& y = b.object();
    if (&x == &y) return true;
    if (x.className() != y.className() || x.attributes().size() != y.attributes().size()) return false;
    for (const auto& [nombre, valor] : x.attributes())
      if (!y.has(nombre) || !mismoValor(valor, y.get(nombre), profundidad + 1)) return false;
    return true;
  }
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  if (a.isBool() || b.isBool()) return a.isBool() && b.isBool() && a.asBool() == b.asBool();
  if (esTexto(a) && esTexto(b) && core::hostText(a) == core::hostText(b)) return true;
  const std::optional<double> x = comoNumero(a);
  const std::optional<double> y = comoNumero(b);
  if (x && y) return *x == *y || std::abs(*x - *y) <= 1e-9 * std::max(std::abs(*x), std::abs(*y));
  return a == b;
}

// A value as the user reads it: a text as it is, a number as the host writes it.
std::string mostrado(const Value& v) {
  if (esTexto(v)) return core::hostText(v);
  if (v.isBool()) return v.asBool() ? "sí" : "no";
  if (v.isInt() || v.isLong() || v.isReal()) return core::num::textoHost(v.asReal());
  if (v.isNull()) return "-";
  return core::toRepr(v);
}

// The name an envelope row or opening goes by: its first cell, or its `nombre`.
std::string nombreDe(const Value& v) {
  if (esSecuencia(v) && !v.items().empty() && esTexto(v.items()[0])) return core::hostText(v.items()[0]);
  if (v.isObject())
    for (const char* clave : {"nombre", "descripcion"})
      if (v.object().has(clave) && esTexto(v.object().get(clave))) return core::hostText(v.object().get(clave));
  return std::string();
}

const Value& item(const Value& lista, std::size_t i) {
  static const Value nulo;
  return esSecuencia(lista) && i < lista.items().size() ? lista.items()[i] : nulo;
}

// A maker's measure by the name its set's page lists it by: the finished measure's, else its own.
std::string nombreMedida(const MedidaFabricante& m) {
  const std::string final = m.getOr(MedidaFabricante::nombreMMFinal, std::string());
  return final.empty() ? m.nombreRegistro().value_or("") : final;
}

// --- opaque elements ---

// What of an opaque element's row is the project's own, as the certifier measures it in the host: its
// name, type, area and orientation. The rest is the renovated building's writing, which takes every
// element into its family's known layout (its U, mass, composition, mode and typed values, and
// whatever earlier writings made of them).
const std::set<std::size_t> kCeldasDelProyecto = {0, 1, 2, 5};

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

core::Mensaje difiere(const std::string& elemento, core::Mensaje que, const Value& rehabilitado,
                      const Value& proyecto) {
  return core::Mensaje(traducible("«%s» tiene %s %s en el edificio rehabilitado y %s en el proyecto"),
                       {elemento, std::move(que), mostrado(rehabilitado), mostrado(proyecto)});
}

struct Contraste {
  const ConjuntoComplemento& conjunto;
  std::vector<core::Mensaje> lineas;

  // The lists of one kind, paired by position; false when their lengths differ (said).
  bool mismasFilas(const Value& rehabilitado, const Value& proyecto, const char* cuales) {
    const std::size_t r = esSecuencia(rehabilitado) ? rehabilitado.items().size() : 0;
    const std::size_t p = esSecuencia(proyecto) ? proyecto.items().size() : 0;
    if (r == p) return true;
    lineas.emplace_back(traducible("el edificio rehabilitado tiene %s %s y el proyecto %s"),
                        std::vector<core::Mensaje::Relleno>{std::to_string(r), core::Mensaje(cuales), std::to_string(p)});
    return false;
  }

  // A row that cannot be held against the project's cell by cell: said when it is not the same.
  void otraFila(const Value& rehabilitado, const Value& proyecto, const std::string& nombre) {
    if (!mismoValor(rehabilitado, proyecto))
      lineas.push_back(core::Mensaje(traducible("«%s» tiene otra fila en el edificio rehabilitado"), {nombre}));
  }

  void opacos(const Value& rehabilitado, const Value& proyecto) {
    if (!mismasFilas(rehabilitado, proyecto, traducible("cerramientos"))) return;
    for (std::size_t k = 0; k < proyecto.items().size(); ++k) {
      const Value& r = rehabilitado.items()[k];
      const Value& p = proyecto.items()[k];
      const std::string nombre = nombreDe(p);
      if (!esSecuencia(r) || !esSecuencia(p) || r.items().size() != p.items().size()) {
        otraFila(r, p, nombre);
        continue;
      }
      for (std::size_t i = 0; i < p.items().size(); ++i) {
        if (!kCeldasDelProyecto.contains(i)) continue;
        if (mismoValor(r.items()[i], p.items()[i])) continue;
        lineas.push_back(difiere(nombre, etiquetaOpaca(i), r.items()[i], p.items()[i]));
        break;
      }
    }
  }

  void huecos(const Value& rehabilitado, const Value& proyecto) {
    if (!mismasFilas(rehabilitado, proyecto, traducible("huecos"))) return;
    for (std::size_t k = 0; k < proyecto.items().size(); ++k) {
      const Value& r = rehabilitado.items()[k];
      const Value& p = proyecto.items()[k];
      const std::string nombre = nombreDe(p);
      if (!r.isObject() || !p.isObject()) {
        otraFila(r, p, nombre);
        continue;
      }
      // Its name first: a row of another opening at this place is told by it.
      std::vector<std::string> atributos = {"nombre", "descripcion"};
      for (const core::HostObject* o : {&r.object(), &p.object()})
        for (const auto& [a, v] : o->attributes())
          if (std::find(atributos.begin(), atributos.end(), a) == atributos.end()) atributos.emplace_back(a);
      for (const std::string& a : atributos) {
        if (!kAtributosDelProyectoHueco.contains(a)) continue;
        const Value vr = r.object().has(a) ? r.object().get(a) : Value();
        const Value vp = p.object().has(a) ? p.object().get(a) : Value();
        if (mismoValor(vr, vp)) continue;
        lineas.push_back(difiere(nombre, core::Mensaje(traducible("su dato «%s»"), {a}), vr, vp));
        break;
      }
    }
  }

  // The thermal-bridge measures' transmittance for a kind of bridge: the last measure giving one.
  std::optional<double> psiDeLasMedidas(const std::string& tipo) const {
    std::optional<double> psi;
    for (const MedidaMejora* m : conjunto.medidasConjuntoPT())
      if (const std::optional<double> suyo = m->transmitanciaParaTipo(tipo)) psi = suyo;
    return psi;
  }

  void puentes(const Value& rehabilitado, const Value& proyecto) {
    if (!mismasFilas(rehabilitado, proyecto, traducible("puentes térmicos"))) return;
    for (std::size_t k = 0; k < proyecto.items().size(); ++k) {
      const Value& r = rehabilitado.items()[k];
      const Value& p = proyecto.items()[k];
      const std::string nombre = nombreDe(p);
      if (!esSecuencia(r) || !esSecuencia(p) || r.items().size() != p.items().size()) {
        otraFila(r, p, nombre);
        continue;
      }
      const bool medida = p.items().size() > kTipoPuente && psiDeLasMedidas(mostrado(p.items()[kTipoPuente])).has_value();
      for (std::size_t i = 0; i < p.items().size(); ++i) {
        if (medida && i == kPsi) continue;
        if (mismoValor(r.items()[i], p.items()[i])) continue;
        lineas.push_back(difiere(nombre, etiquetaPuente(i), r.items()[i], p.items()[i]));
        break;
      }
    }
    // A bridge measure the file carries gives one of its bridges its transmittance, at least.
    for (const MedidaMejora* m : conjunto.medidasConjuntoPT()) {
      std::optional<core::Mensaje> falta;
      bool lleva = false;
      for (std::size_t k = 0; k < proyecto.items().size() && !lleva; ++k) {
        const Value& r = rehabilitado.items()[k];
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
              {m->nombreRegistro().value_or(""), nombreDe(r), etiquetaPuente(kPsi), mostrado(r.items()[kPsi]),
               core::num::textoHost(*psi)});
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
    if (mismoValor(rehabilitadas, esperadas)) return;
    // The first installation that differs, by its service's list and its position there.
    std::string instalacion;
    const std::size_t listas = std::max(esSecuencia(rehabilitadas) ? rehabilitadas.items().size() : 0,
                                        esSecuencia(esperadas) ? esperadas.items().size() : 0);
    for (std::size_t l = 0; l < listas && instalacion.empty(); ++l) {
      const Value& r = item(rehabilitadas, l);
      const Value& e = item(esperadas, l);
      if (mismoValor(r, e)) continue;
      const std::size_t filas = std::max(esSecuencia(r) ? r.items().size() : 0, esSecuencia(e) ? e.items().size() : 0);
      for (std::size_t f = 0; f < filas && instalacion.empty(); ++f)
        if (!mismoValor(item(r, f), item(e, f))) instalacion = nombreDe(esSecuencia(item(e, f)) ? item(e, f) : item(r, f));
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

  // The project's own element of the host's row `k`: the project keeps the host's rows in their
  // order; none where the row is not the project's (another length, another name).
  template <class E>
  static const E* elementoDeLaFila(const std::vector<E*>& elementos, std::size_t filas, std::size_t k,
                                   const std::string& nombre) {
    if (elementos.size() != filas || k >= elementos.size()) return nullptr;
    const Value v = elementos[k]->value(model::RegistroModelo::nombre);
    return !v.isNull() && core::hostText(v) == nombre ? elementos[k] : nullptr;
  }

  // A maker's measure the file carries changes one of the elements it acts on, at least.
  void medidasDelFabricante(const Value& envolventeRehabilitada, const Value& envolventeProyecto,
                            const model::Proyecto& proyecto) {
    const std::vector<model::Cerramiento*> opacos = proyecto.related(model::Proyecto::cerramientos);
    const std::vector<model::Hueco*> huecos = proyecto.related(model::Proyecto::huecos);
    for (const MedidaMejora* m : conjunto.medidasEnOrden()) {
      const MedidaFabricante* f = comoMedidaFabricante(m);
      if (!f) continue;
      const bool hueco = !f->esAislamiento();
      const Value& r = item(envolventeRehabilitada, hueco ? kHuecos : kOpacos);
      const Value& p = item(envolventeProyecto, hueco ? kHuecos : kOpacos);
      if (!esSecuencia(r) || !esSecuencia(p) || r.items().size() != p.items().size()) continue;
      std::optional<core::Mensaje> sinCambio;
      bool lleva = false;
      for (std::size_t k = 0; k < p.items().size() && !lleva; ++k) {
        const std::string nombre = nombreDe(p.items()[k]);
        const std::size_t filas = p.items().size();
        std::optional<bool> actua;
        if (hueco) {
          if (const model::Hueco* h = elementoDeLaFila(huecos, filas, k, nombre)) actua = f->actuaSobreElemento(*h);
        } else if (const model::Cerramiento* c = elementoDeLaFila(opacos, filas, k, nombre)) {
          actua = f->actuaSobreElemento(*c);
        }
        if (actua != true) continue;
        if (!mismoValor(r.items()[k], p.items()[k])) {
          lleva = true;
        } else if (!sinCambio) {
          sinCambio = core::Mensaje(traducible("el registro guardado tiene la medida «%s», que el edificio rehabilitado no "
                                               "lleva: «%s» está en él como en el proyecto"),
                                    {nombreMedida(*f), nombre});
        }
      }
      if (!lleva && sinCambio) lineas.push_back(std::move(*sinCambio));
    }
  }
};

}  // namespace contraste
}  // namespace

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
  // A building the host rated has elements: one with no opaque element and no opening is no rating
  // of a project file (the host cannot rate a building without an envelope), and has no row to pair.
  const auto vacia = [&](std::size_t lista) {
    const Value& filas = item(rehabilitada, lista);
    return !esSecuencia(filas) || filas.items().empty();
  };
  if (vacia(kOpacos) && vacia(kHuecos)) return {};
  const Value delProyecto = proyecto->tarvo().miembro(model::Tarvo::datosEnvolvente);
  Contraste c{conjunto, {}};
  c.opacos(item(rehabilitada, kOpacos), item(delProyecto, kOpacos));
  c.huecos(item(rehabilitada, kHuecos), item(delProyecto, kHuecos));
  c.puentes(item(rehabilitada, kPuentes), item(delProyecto, kPuentes));
  // The zones and whatever else the envelope array holds, as they are.
  const std::size_t resto = std::max(esSecuencia(rehabilitada) ? rehabilitada.items().size() : 0,
                                     esSecuencia(delProyecto) ? delProyecto.items().size() : 0);
  for (std::size_t i = kPuentes + 1; i < resto; ++i)
    if (!mismoValor(item(rehabilitada, i), item(delProyecto, i)))
      c.lineas.push_back(core::Mensaje(i == kPuentes + 1 ? traducible("sus zonas no son las del proyecto")
                                                         : traducible("su envolvente no es la del proyecto")));
  if (grupo.object().has(g::kDatosInstalaciones))
    c.instalaciones(grupo.object().get(g::kDatosInstalaciones),
                    proyecto->tarvo().miembro(model::Tarvo::datosInstalaciones));
  c.medidasDelFabricante(rehabilitada, delProyecto, *proyecto);
  return c.lineas;
}

core::Mensaje avisoNoCoincideConElProyecto(const std::string& nombre, const std::vector<core::Mensaje>& diferencias) {
  std::string palabras;
  std::vector<core::Mensaje::Relleno> partes;
  for (const core::Mensaje& d : diferencias) {
    palabras += palabras.empty() ? "%s" : "; %s";
    partes.emplace_back(d);
  }
  return core::Mensaje(traducible("El edificio rehabilitado del conjunto «%s» no es el proyecto con sus medidas: %s. El "
                                  "conjunto se califica de nuevo con sus medidas sobre el proyecto, y así se devuelve a "
                                  "Tarvo al cerrar el complemento."),
                       {nombre, core::Mensaje(palabras, std::move(partes))});
}

}  // namespace addon
