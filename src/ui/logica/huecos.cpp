// The openings' step 3: its Continue's reading, check and writing, its cancel's undo and its ways out.
#include "ui/logica/huecos.hpp"

#include <algorithm>

#include "addon/conjuntos_complemento.hpp"
#include "addon/traduccion.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "core/value.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "orm/snapshot.hpp"
#include "ui/logica/textos.hpp"

namespace ui {
namespace {

using addon::kOrientacionesGuardadas;
using addon::MedidaFabricante;

// Index of the last stored entry, the one for all orientations together. It is also the number of
// single orientations before it, so a loop up to kTodas visits only those.
constexpr std::size_t kTodas = kOrientacionesGuardadas.size() - 1;

// The openings a measure leaves, each with its U now and with the measure, translated.
std::string huecosDejados(const std::vector<MedidaFabricante::HuecoDejado>& dejados) {
  std::string texto;
  for (const MedidaFabricante::HuecoDejado& d : dejados)
    texto += (texto.empty() ? "" : "; ") +
             addon::traducir(core::Mensaje(kHuecoQueNoMejora, {d.hueco->getOr(model::Hueco::nombre, ""),
                                                               core::num::fixed(d.actual, 2),
                                                               core::num::fixed(d.conLaMedida, 2)}));
  return texto;
}

}  // namespace

// The optional is tested first, so `hechos` is asked only about a type that exists. No type gives
// false.
bool esTipoHuecoResidencial(std::optional<addon::TipoSolucion> tipoSolucion) {
  return tipoSolucion && addon::hechos(*tipoSolucion).elemento == addon::TipoElemento::Hueco &&
         !addon::hechos(*tipoSolucion).terciario;
}

bool edificioResidencial(const addon::EstadoComplemento& estado) {
  // The building's own `programa`, else that of its initial data (the host's rating object keeps both).
  const auto programa = [](const core::Value& objeto) -> const core::Value* {
    // Returns a pointer into the value it was given, not a copy; null means the key is absent or
    // the value is no object.
    if (!objeto.isObject() || !objeto.object().has("programa")) return nullptr;
    return &objeto.object().get("programa");
  };
  const core::Value& edificio = estado.objDatosEdificioOriginal;
  const core::Value* p = programa(edificio);
  // The initial data count only when the building has no `programa` at all. One that is present
  // with another value, even an empty text, settles the answer.
  if (p == nullptr && edificio.isObject() && edificio.object().has("datosIniciales"))
    p = programa(edificio.object().get("datosIniciales"));
  // The kind is tested before the text is taken, so a `programa` that is neither text nor bytes
  // means not residential. The comparison is exact, case included.
  return p != nullptr && (p->isText() || p->isBytes()) && core::hostText(*p) == "Residencial";
}

std::string tituloHuecos() {
  // Built on the first call and kept for the rest of the run, so a translation changed later does
  // not reach it.
  static const std::string titulo = conFabricante(kTituloHuecos);
  return titulo;
}

EscrituraHuecos leerEleccionesHuecos(const EleccionesHuecos& elecciones,
                                     std::optional<addon::TipoSolucion> tipoSolucion) {
  EscrituraHuecos r;
  // An empty optional equals no type, so a measure without one is still asked for frame and
  // airtightness.
  const bool soloVidrio = tipoSolucion == addon::TipoSolucion::Vidrio;
  // One row's choices into its members' values; `sufijo` names the row in its warning lines.
  const auto leer = [&](const FilaHuecos& fila, EscrituraHuecos::Valores& v, const std::string* orientacion) {
    // Adds one warning line: the general wording for the row of all orientations (null pointer),
    // or the wording that names the orientation.
    const auto linea = [&](std::string_view general, std::string_view porOrientacion) {
      r.faltan += orientacion ? addon::traducir(core::Mensaje(porOrientacion, {addon::nombreOrientacion(*orientacion)}))
                              : addon::traducir(general);
    };
    if (fila.vidrio == nullptr)
      linea(addon::traducible("\n    - Seleccione el vidrio"), addon::traducible("\n    - Seleccione el vidrio (%s)"));
    v.vidrio = fila.vidrio;
    // Leaves `marco` null and `estanqueidad` empty in the result even when the row carries them.
    if (soloVidrio) return;
    if (fila.marco == nullptr)
      linea(addon::traducible("\n    - Seleccione el marco"), addon::traducible("\n    - Seleccione el marco (%s)"));
    if (fila.estanqueidad.empty())
      linea(addon::traducible("\n    - Estanqueidad"), addon::traducible("\n    - Estanqueidad (%s)"));
    v.marco = fila.marco;
    v.estanqueidad = fila.estanqueidad;
  };
  if (elecciones.todas) {
    // Only the last slot is filled and the others stay empty; the loop below does the reverse. The
    // row's tick is not looked at here.
    leer(elecciones.filaTodas, r.valores[kTodas], nullptr);
    return r;
  }
  bool alguna = false;
  // Goes by the stored order and not the map's, so the warning lines come out in that order. An
  // orientation without a row, or with an unticked one, is skipped and its slot stays empty.
  for (std::size_t k = 0; k < kTodas; ++k) {
    const std::string orientacion(kOrientacionesGuardadas[k]);
    const auto fila = elecciones.filas.find(orientacion);
    if (fila == elecciones.filas.end() || !fila->second.marcada) continue;
    alguna = true;
    leer(fila->second, r.valores[k], &orientacion);
  }
  // Plain assignment loses nothing: with no row read, `faltan` is still empty.
  if (!alguna) r.faltan = addon::traducir("\n    - Seleccione las orientaciones a las que afecta la medida");
  return r;
}

// Works in stages: read the panel, put the choices in on trial, test them against the set and the
// openings, then join and finish. Each refusal after the trial writing must call `antes.restore()`
// before it returns, or the rejected choices would stay on the measure.
ContinuarHuecos continuarHuecos(MedidaFabricante& medida, model::ConjuntoMedidaMejora& conjunto,
                                const EleccionesHuecos& elecciones) {
  const EscrituraHuecos escritura = leerEleccionesHuecos(elecciones, medida.choice(MedidaFabricante::tipoSolucion));
  if (!escritura.faltan.empty())
    return {FinContinuarHuecos::Incompleta, addon::traducir(core::Mensaje(kReviseCampos, {escritura.faltan}))};

  // The set check reads the measure's own choices: they are put in for it, and the measure is put
  // back as it was when it fails.
  orm::Snapshot antes(medida);
  // Every orientation is written, the unchosen ones with empty values, so that choices from an
  // earlier edit do not survive beside the new ones.
  for (const addon::Orientacion o : addon::kOrientaciones) {
    const EscrituraHuecos::Valores& v = escritura.valores[addon::indiceOrientacion(o)];
    medida.elegir(o, {.vidrio = v.vidrio, .marco = v.marco, .estanqueidad = v.estanqueidad});
  }
  const MedidaFabricante::Repeticion repeticion = medida.comprobarMMRepetida(conjunto);
  if (!repeticion.ok) {
    antes.restore();
    return {FinContinuarHuecos::Repetida, addon::traducir(core::Mensaje(kMedidaRepetida, {repeticion.afectado}))};
  }
  // Must follow the writing of the choices, and the name and the openings are asked for after it.
  // Both are held in locals because the refusal below restores the measure before it builds its
  // text.
  medida.ponerDatosDeLasElecciones();
  const std::string nombre = medida.getOr(model::MedidaMejora::nombre, "");
  const std::vector<MedidaFabricante::HuecoDejado> dejados = medida.huecosQueDeja(conjunto);
  // Two refusals share this test. If the chosen orientations hold two windows and neither would
  // improve, `dejados` has two entries and the text lists them; if they hold nothing to change,
  // `dejados` is empty and the plain text is used.
  if (medida.huecosQueCambia(conjunto).empty()) {
    antes.restore();
    if (!dejados.empty())
      return {FinContinuarHuecos::SinHuecos,
              addon::traducir(core::Mensaje(kSinHuecosQueMejorar, {nombre, huecosDejados(dejados)}))};
    return {FinContinuarHuecos::SinHuecos, addon::traducir(core::Mensaje(kSinHuecosQueCambiar, {nombre}))};
  }
  // Joining waits until every check has passed, so no refusal leaves the measure in a set it was
  // not in. A measure already in this set is not set again.
  if (medida.parent(model::MedidaMejora::conjunto) != &conjunto) medida.set(model::MedidaMejora::conjunto, &conjunto);
  medida.OnGuardarMedidaMejora();
  medida.calcularInversion();
  if (dejados.empty()) return {FinContinuarHuecos::Guardada, ""};
  return {FinContinuarHuecos::Guardada,
          addon::traducir(core::Mensaje(kHuecosQueNoMejora, {nombre, huecosDejados(dejados)}))};
}

bool deshacerEdicionHuecos(addon::EstadoComplemento& estado) {
  addon::ConjuntoComplemento* conjunto = addon::comoConjuntoComplemento(estado.conjunto);
  MedidaFabricante* medida = estado.medidaSeleccionada;
  MedidaFabricante* copia = estado.medidaSeleccionadaCopia;
  // All three are needed: the set, the measure being edited and its copy. Without any one of them
  // nothing is touched.
  if (conjunto == nullptr || medida == nullptr || copia == nullptr) return false;
  const std::vector<model::MedidaMejora*> huecos = conjunto->medidasConjuntoHuecos();
  // A measure the set does not hold, such as a new one that has not joined it, has no place for
  // the copy to take.
  if (std::find(huecos.begin(), huecos.end(), medida) == huecos.end()) return false;
  conjunto->reemplazarMedida(*medida, *copia);
  // Moves the selection to the copy, since the edited measure is no longer in the set.
  estado.medidaSeleccionada = copia;
  // The copy is now a live measure of the set: no later copy may discard its records.
  estado.registrosMedidaSeleccionadaCopia.clear();
  return true;
}

// The list is in the order of execution, and the numbers count steps up from this one. When
// editing, the load is aimed at level 3 with the residential step 2 and at level 2 without it, the
// same levels nivelPestanaHuecos gives for an edit.
std::vector<AccionPaso> salidaContinuarHuecos(bool creandoMedida, std::optional<addon::TipoSolucion> tipoSolucion) {
  using enum AccionVentana;
  const bool conPaso2 = esTipoHuecoResidencial(tipoSolucion);
  if (creandoMedida) {
    if (conPaso2) return {{Destruir, 0}, {SiguienteElemento, 2}, {Destruir, 1}};
    return {{Destruir, 0}, {SiguienteElemento, 1}};
  }
  if (conPaso2) return {{CargarStartflow, 3}, {Destruir, 0}, {Destruir, 1}, {Destruir, 2}};
  return {{Destruir, 0}, {Destruir, 1}, {CargarStartflow, 2}};
}

// Editing a non-residential type gives 2, creating one 3, editing a residential one 3 and creating
// one 4.
int nivelPestanaHuecos(bool creandoMedida, bool residencial) {
  return 2 + (creandoMedida ? 1 : 0) + (residencial ? 1 : 0);
}

// For a new residential measure the tab is at level 4: the load goes to 4, then levels 0, 1, 2 and
// 3 are destroyed. The loop stops short of the tab itself.
std::vector<AccionPaso> salidaCancelarHuecos(bool creandoMedida, bool residencial) {
  const int pestana = nivelPestanaHuecos(creandoMedida, residencial);
  std::vector<AccionPaso> pasos{{AccionVentana::CargarStartflow, pestana}};
  for (int nivel = 0; nivel < pestana; ++nivel) pasos.push_back({AccionVentana::Destruir, nivel});
  return pasos;
}

}  // namespace ui
