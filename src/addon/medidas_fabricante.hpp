// The add-on's own measures: the maker's insulation and window measures, built on the building
// model's insulation and window measures, of which every catalogue solution is a template.
#pragma once

#include <array>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "addon/informacion_serializada.hpp"
#include "addon/productos.hpp"
#include "addon/tipo_solucion.hpp"
#include "core/errors.hpp"
#include "core/value.hpp"
#include "model/proyecto/medidas.hpp"

namespace model {
class Cerramiento;
class Hueco;
}  // namespace model

// A catalogue number held by a record, as the catalogue's cell gave it: a whole number stays one.
template <>
struct orm::ValueAs<addon::NumeroCatalogo> {
  static std::optional<addon::NumeroCatalogo> from(const core::Value& v) {
    if (v.isInt()) return addon::NumeroCatalogo::entero(v.asInt());
    if (v.isReal()) return addon::NumeroCatalogo(v.asReal());
    return std::nullopt;
  }
};
template <>
inline constexpr bool orm::kFieldFits<addon::NumeroCatalogo, orm::FloatField> = true;
template <>
inline constexpr const char* orm::kExpected<addon::NumeroCatalogo> = "un número";

namespace addon {

struct EstadoComplemento;

inline constexpr std::string_view kModuloMedidas = "Norvane.models";

// What a window measure holds of one orientation (MedidaFabricante::getDiccInterfaz).
struct InterfazOrientacion {
  ProductoVidrio* vidrioSeleccionado = nullptr;  // none chosen: null
  ProductoMarco* marcoSeleccionado = nullptr;
  std::string estanqueidad;  // the class's name; empty for none
  bool modificada = false;   // the measure acts on that orientation
};
using DiccInterfaz = std::map<std::string, InterfazOrientacion, std::less<>>;

// A maker's measure: a measure of the building model that also carries what the catalogue says of
// its solution. The wizard screens complete a copy of a template (copia) with the user's products
// and elements. Its record classes: MedidaMejoraAislamientoFabricante (on the model's insulation
// measure) and MedidaMejoraHuecoFabricante (on the model's window measure). A template's catalogue
// solution ID is its record id.
class MedidaFabricante : public orm::Record<MedidaFabricante, model::MedidaMejora> {
 public:
  using H = orm::Of<MedidaFabricante>;
  // --- what both kinds take from their solution's row ---
  // The solution's type, stored as its catalogue text ("Sate", "VidrioYMarco"...), never translated.
  static constexpr H::Choice<TipoSolucion> tipoSolucion{"tipoSolucion"};
  static constexpr H::Text descripcion{"descripcion"};
  static constexpr H::TextList ventajas{"ventajas"};
  // €/m² (insulation), as the catalogue's cell gives it: a whole number stays one.
  static constexpr orm::Field<NumeroCatalogo, MedidaFabricante> costeUnitario{"costeUnitario"};
  static constexpr H::Text imagen{"imagen"};
  static constexpr H::Text url{"url"};

  // --- insulation ---
  static constexpr H::Text nombreMMFinal{"nombreMMFinal"};  // the name of the finished measure
  // The catalogue products the user chose, held by identity (null: none chosen).
  static constexpr H::Ref<Producto> productoSeleccionado{"productoSeleccionado", orm::kNotInJson};
  static constexpr H::Ref<ProductoPlaca> placaSeleccionado{"placaSeleccionado", orm::kNotInJson};
  static constexpr H::Ref<ProductoAcabado> acabadoSeleccionado{"acabadoSeleccionado", orm::kNotInJson};

  // --- window ---
  static constexpr H::Text descripcionResumen{"descripcionResumen"};
  // The glasses, frames and glass-and-frame prices the measure offers, the catalogue's own records
  // held by identity, never copies.
  static constexpr H::RefList<ProductoVidrio> listadoVidrios{"listadoVidrios", orm::kNotInJson};
  static constexpr H::RefList<ProductoMarco> listadoMarcos{"listadoMarcos", orm::kNotInJson};
  static constexpr H::RefList<PrecioSolucionHueco> listadoPreciosSolucionesHuecos{"listadoPreciosSolucionesHuecos",
                                                                                  orm::kNotInJson};

  // The elements the measure acts on, the building's records held by identity: one member,
  // "elementos", which an insulation measure declares as its set's opaque elements (`elementos`)
  // and a window measure as its set's openings (`elementosHuecos`).
  static constexpr H::RefList<model::Cerramiento> elementos{"elementos", orm::kNotInJson};
  static constexpr H::RefList<model::Hueco> elementosHuecos{"elementos", orm::kNotInJson};
  // The measure as the project's stored record gave it back, as it was rebuilt: what it chose
  // (eleccionHecha: its products, elements by name and host records) and its three costs; none for
  // a measure made in the session. In memory only.
  static constexpr H::Any eleccionLeida{"eleccionLeida", orm::kNotInJson};
  static constexpr H::Real vidaUtilLeida{"vidaUtilLeida", orm::kNotInJson};
  static constexpr H::Real inversionLeida{"inversionLeida", orm::kNotInJson};
  static constexpr H::Real mantenimientoLeido{"mantenimientoLeido", orm::kNotInJson};

  // --- window: what the user chose per orientation ---
  // The glass and frame are catalogue records held by identity; the airtightness is its class as
  // the catalogue names it. Each member's name is its prefix followed by the orientation word.
  static constexpr H::Ref<ProductoVidrio> vidrioSeleccionadoNorte{"vidrioSeleccionadoNorte", orm::kNotInJson};
  static constexpr H::Ref<ProductoVidrio> vidrioSeleccionadoNE{"vidrioSeleccionadoNE", orm::kNotInJson};
  static constexpr H::Ref<ProductoVidrio> vidrioSeleccionadoEste{"vidrioSeleccionadoEste", orm::kNotInJson};
  static constexpr H::Ref<ProductoVidrio> vidrioSeleccionadoSE{"vidrioSeleccionadoSE", orm::kNotInJson};
  static constexpr H::Ref<ProductoVidrio> vidrioSeleccionadoSur{"vidrioSeleccionadoSur", orm::kNotInJson};
  static constexpr H::Ref<ProductoVidrio> vidrioSeleccionadoSO{"vidrioSeleccionadoSO", orm::kNotInJson};
  static constexpr H::Ref<ProductoVidrio> vidrioSeleccionadoOeste{"vidrioSeleccionadoOeste", orm::kNotInJson};
  static constexpr H::Ref<ProductoVidrio> vidrioSeleccionadoNO{"vidrioSeleccionadoNO", orm::kNotInJson};
  static constexpr H::Ref<ProductoVidrio> vidrioSeleccionadoLucernarios{"vidrioSeleccionadoLucernarios", orm::kNotInJson};
  static constexpr H::Ref<ProductoVidrio> vidrioSeleccionadoTodas{"vidrioSeleccionadoTodas", orm::kNotInJson};
  static constexpr H::Ref<ProductoMarco> marcoSeleccionadoNorte{"marcoSeleccionadoNorte", orm::kNotInJson};
  static constexpr H::Ref<ProductoMarco> marcoSeleccionadoNE{"marcoSeleccionadoNE", orm::kNotInJson};
  static constexpr H::Ref<ProductoMarco> marcoSeleccionadoEste{"marcoSeleccionadoEste", orm::kNotInJson};
  static constexpr H::Ref<ProductoMarco> marcoSeleccionadoSE{"marcoSeleccionadoSE", orm::kNotInJson};
  static constexpr H::Ref<ProductoMarco> marcoSeleccionadoSur{"marcoSeleccionadoSur", orm::kNotInJson};
  static constexpr H::Ref<ProductoMarco> marcoSeleccionadoSO{"marcoSeleccionadoSO", orm::kNotInJson};
  static constexpr H::Ref<ProductoMarco> marcoSeleccionadoOeste{"marcoSeleccionadoOeste", orm::kNotInJson};
  static constexpr H::Ref<ProductoMarco> marcoSeleccionadoNO{"marcoSeleccionadoNO", orm::kNotInJson};
  static constexpr H::Ref<ProductoMarco> marcoSeleccionadoLucernarios{"marcoSeleccionadoLucernarios", orm::kNotInJson};
  static constexpr H::Ref<ProductoMarco> marcoSeleccionadoTodas{"marcoSeleccionadoTodas", orm::kNotInJson};
  static constexpr H::TextChoice estanqueidadNorte{"estanqueidadNorte"};
  static constexpr H::TextChoice estanqueidadNE{"estanqueidadNE"};
  static constexpr H::TextChoice estanqueidadEste{"estanqueidadEste"};
  static constexpr H::TextChoice estanqueidadSE{"estanqueidadSE"};
  static constexpr H::TextChoice estanqueidadSur{"estanqueidadSur"};
  static constexpr H::TextChoice estanqueidadSO{"estanqueidadSO"};
  static constexpr H::TextChoice estanqueidadOeste{"estanqueidadOeste"};
  static constexpr H::TextChoice estanqueidadNO{"estanqueidadNO"};
  static constexpr H::TextChoice estanqueidadLucernarios{"estanqueidadLucernarios"};
  static constexpr H::TextChoice estanqueidadTodas{"estanqueidadTodas"};
  struct SeleccionOrientacion {
    const H::Ref<ProductoVidrio>* vidrio;
    const H::Ref<ProductoMarco>* marco;
    const H::TextChoice* estanqueidad;
  };
  // By Orientacion, in its stored order.
  static constexpr std::array<SeleccionOrientacion, kOrientaciones.size()> seleccionesOrientacion{{
      {&vidrioSeleccionadoNorte, &marcoSeleccionadoNorte, &estanqueidadNorte},
      {&vidrioSeleccionadoNE, &marcoSeleccionadoNE, &estanqueidadNE},
      {&vidrioSeleccionadoEste, &marcoSeleccionadoEste, &estanqueidadEste},
      {&vidrioSeleccionadoSE, &marcoSeleccionadoSE, &estanqueidadSE},
      {&vidrioSeleccionadoSur, &marcoSeleccionadoSur, &estanqueidadSur},
      {&vidrioSeleccionadoSO, &marcoSeleccionadoSO, &estanqueidadSO},
      {&vidrioSeleccionadoOeste, &marcoSeleccionadoOeste, &estanqueidadOeste},
      {&vidrioSeleccionadoNO, &marcoSeleccionadoNO, &estanqueidadNO},
      {&vidrioSeleccionadoLucernarios, &marcoSeleccionadoLucernarios, &estanqueidadLucernarios},
      {&vidrioSeleccionadoTodas, &marcoSeleccionadoTodas, &estanqueidadTodas},
  }};
  static constexpr const SeleccionOrientacion& seleccion(Orientacion o) {
    return seleccionesOrientacion[indiceOrientacion(o)];
  }
  // What the measure holds for one orientation: its glass and frame (null: none), its airtightness
  // class (none: none chosen, or a stored value that is no text).
  struct Eleccion {
    ProductoVidrio* vidrio = nullptr;
    ProductoMarco* marco = nullptr;
    std::optional<std::string> estanqueidad{};
  };

  using Record::Record;

  // Whether it is an insulation measure (else a window measure).
  bool esAislamiento() const;
  // The name its set's page lists it by: an insulation measure's finished measure's, else its own.
  std::string nombreEnLaPagina() const;
  // What the user chose, as catalogue records (null where nothing is chosen): the insulation, board
  // and finish, and an orientation's glass and frame.
  const Producto* aislamientoElegido() const { return get(productoSeleccionado); }
  const ProductoPlaca* placaElegida() const { return get(placaSeleccionado); }
  const ProductoAcabado* acabadoElegido() const { return get(acabadoSeleccionado); }
  const ProductoVidrio* vidrioElegido(Orientacion o) const { return get(*seleccion(o).vidrio); }
  const ProductoMarco* marcoElegido(Orientacion o) const { return get(*seleccion(o).marco); }
  const ProductoVidrio* vidrioElegido(const SeleccionOrientacion& s) const { return get(*s.vidrio); }
  const ProductoMarco* marcoElegido(const SeleccionOrientacion& s) const { return get(*s.marco); }
  // An orientation's glass, frame and airtightness, read and written together.
  Eleccion eleccion(Orientacion o) const;
  void elegir(Orientacion o, const Eleccion& e);
  // The unit cost, when it is a number.
  std::optional<NumeroCatalogo> costeUnitarioCatalogo() const;
  // The building's elements the measure acts on (its opaque elements or its openings), in order.
  std::vector<orm::Model*> registrosElementos() const;
  // Of the elements a step offers, those the measure's host record changes
  // (model::conjuntos::registroActuaSobre: a facade measure leaves a party wall, a solution for
  // facades alone the partitions, a window measure the doors) and, a window measure, those its
  // glass and frame would improve (huecoQueDeja), in order, each once: what the measure acts on. An
  // element of the other kind is an InternalError naming the member.
  std::vector<orm::Model*> elementosSobreLosQueActua(std::span<orm::Model* const> ofrecidos) const;
  // The same of a building's own opaque elements, or openings: none of the other kind.
  std::vector<model::Cerramiento*> elementosSobreLosQueActua(std::span<model::Cerramiento* const> ofrecidos) const;
  std::vector<model::Hueco*> elementosSobreLosQueActua(std::span<model::Hueco* const> ofrecidos) const;
  // Makes it act on these elements, in order: opaque elements for an insulation measure, openings
  // for a window measure. An element of the other kind is an InternalError naming the member. The
  // steps and the rebuild give it those it acts on (elementosSobreLosQueActua).
  void ponerElementos(std::span<orm::Model* const> elementos);
  // The investment (€) the steps give the measure when they save it, from the catalogue's prices:
  // an insulation's price per m² (`costeUnitario`, after OnCalcularCosteMedida) times the net area of
  // its elements (each element once, whichever project's record the steps gave it); for windows, each
  // opening's area times the price of the glass and frame chosen for its orientation (those for all
  // orientations when one choice is for all). Where a price or a choice is missing the investment is
  // left as it was (a stored or host cost stays). A measure whose steps are left with it as it was
  // read (its choices those it was rebuilt with) takes back the three costs it was read with:
  // leaving the steps unchanged changes nothing.
  void calcularInversion();
  // What the user chose in the measure's steps, costs apart: its solution, its products and the
  // layer they add, its elements by name, its glass, frame and airtightness per orientation, and the
  // records it gives the host. Two equal ones are the same measure.
  core::Value eleccionHecha() const;
  // Notes the measure as the stored record gave it back (eleccionLeida and its costs).
  void anotarComoLeida();
  // The names of the elements the measure acts on, in its list's order.
  std::vector<std::string> nombresElementos() const;
  // The maker's measure acts on its elements, each told by itself, not by its name: an insulation
  // measure on its opaque elements, a window measure on its openings (and in another building on
  // their counterparts, as its set's value pairs them); on nothing else.
  std::optional<std::vector<model::Cerramiento*>> cerramientosNombrados() const override;
  std::optional<std::vector<model::Hueco*>> huecosNombrados() const override;
  // The layer the host adds for the chosen insulation: its thickness (cm) and conductivity, no new
  // U; without an insulation, the layer is left as it was.
  void ponerCapaDelAislamiento();
  // The texts of `ventajas`, in order.
  std::vector<std::string> textosVentajas() const { return getOr(ventajas, {}); }

  // A copy of the measure in a copy of its set, sharing the set's project (the project does not
  // list the copied set): every value a caller changes on the copy leaves the measure as it was.
  // The copy keeps the id and joins no registry.
  MedidaFabricante& copia() const;

  // The glasses of `listadoVidrios`, in its order, whose rules admit `variablesSeleccion`
  // (ProductoVidrio::cumpleCaracteristicas, which adds "esPremium" to the map when it lacks it)
  // and whose attributes named in `variablesVidrio` ("aspecto") equal the values given.
  std::vector<ProductoVidrio*> getListadoVidrios(core::Dict& variablesSeleccion,
                                                 const core::Dict& variablesVidrio = {}) const;

  // The insulation measure's cost per m² from the price of its combination: the price record whose
  // solution is the measure's id and whose insulation, board and finish are the chosen products'
  // IDs (none where none is chosen; the first such record). Up to `limiteCosteUnitarioCosteVariable`
  // cm of the chosen insulation's thickness the price is `costeUnitario`; each cm beyond adds
  // `costeVariable`. The result is stored in `costeUnitario`; none (and `costeUnitario` unchanged)
  // when no insulation is chosen or no price record is the combination's.
  // Makes the measure the catalogue's solution of type `tipoSolucion` (its template in `soluciones`,
  // keyed by type), also when the type does not change.
  void OnCambioSolucion(const std::map<TipoSolucion, MedidaFabricante*>& soluciones, TipoSolucion tipoSolucion);

  std::optional<double> OnCalcularCosteMedida(
      const std::vector<std::shared_ptr<PrecioSolucionAislamiento>>& listadoPreciosSolucionesAislamiento);
  // Where the measure's price is not the catalogue's own price for what it holds, why, for its page
  // to say: an insulation measure whose combination (its solution, insulation, board and finish) no
  // price of `precios` is for keeps its solution's default unit cost; a window measure has no price
  // for an orientation it acts on whose glass and frame (a glass alone, for a solution of glasses) no
  // glass-and-frame price of the measure is for. None where the catalogue prices what it holds, or
  // an insulation measure holds no insulation.
  std::optional<core::Mensaje> porQueNoEsPrecioDelCatalogo(
      const std::vector<std::shared_ptr<PrecioSolucionAislamiento>>& precios) const;

  // --- window: the openings' step 3 checks and finishes the measure (medidas_huecos.cpp) ---
  // The orientations (the first nine words of kOrientacionesGuardadas, in that order) the window
  // measure acts on: all nine when its all-orientations glass is chosen, else those whose glass is.
  std::vector<std::string_view> orientacionesAfectadas() const;
  // Whether the window measure may stand in `conjunto`: a set holds one window measure per
  // orientation. Not ok when another of the set's maker's window measures (this one and its undo
  // copy aside: by identity) acts on an orientation this one acts on; `afectado` then names the first
  // such orientation in the stored order. The set and the measure are not changed.
  struct Repeticion {
    bool ok = true;
    std::string afectado;
  };
  Repeticion comprobarMMRepetida(const model::ConjuntoMedidaMejora& conjunto) const;
  // Finishes a window measure from its per-orientation choices: ticks the model's orientation flags
  // (`huecosNorteCheck`...) of the orientations it acts on, clears the others, and makes its
  // `elementos` the openings of its set's project that face them (a roof opening is a skylight,
  // "Lucernarios") but the doors, which its record leaves, in the project's order; the new glass
  // (U, solar factor) and frame (U) the measure's members hold are those chosen for all of them, or
  // for each of them alike (none where they differ). InternalError on an insulation measure.
  void OnGuardarMedidaMejora();
  // The openings of `conjunto` (those of its improved building when it has one, else its project's)
  // the window measure changes with the orientation flags it holds: those its record reaches
  // (elementosSobreLosQueActua), in order. InternalError on an insulation measure.
  std::vector<orm::Model*> huecosQueCambia(const model::ConjuntoMedidaMejora& conjunto) const;
  // An opening the window measure's record reaches that the measure leaves as it is: with the glass
  // and frame chosen for its orientation (a glass-only measure keeps the opening's frame) its U would
  // not be lower than it is. `actual` and `conLaMedida` are W/m²K. None for an opening it improves,
  // and where either U cannot be told (the measure then acts on it, as its record does).
  struct HuecoDejado {
    model::Hueco* hueco;
    double actual;
    double conLaMedida;
  };
  std::optional<HuecoDejado> huecoQueDeja(model::Hueco& hueco) const;
  // Those of the openings of `conjunto` (as huecosQueCambia reads them) that the measure's record
  // reaches and the measure leaves (huecoQueDeja), in order. InternalError on an insulation measure.
  std::vector<HuecoDejado> huecosQueDeja(const model::ConjuntoMedidaMejora& conjunto) const;
  // What OnGuardarMedidaMejora puts into the window measure from its choices alone: the orientation
  // flags and the new glass and frame; its `elementos` stay as they are. A measure rebuilt from the
  // stored record holds its choices and its openings, and rates only once these are in.
  // Returns the orientations it acts on. InternalError on an insulation measure.
  std::vector<std::string_view> ponerDatosDeLasElecciones();
  // The window measure's host records: one per glass and frame its ticked orientations hold, in the
  // stored order of each pair's first orientation, each ticking only the orientations of its pair
  // and giving that glass (U, solar factor) and frame (U), none where the pair has none; everything
  // else as the measure's one record. One glass and frame for all its orientations (or one choice
  // for all), and an insulation measure: that one record.
  core::List registrosTarvo() const override;

  // --- window: what the glazing panel reads of the measure (medidas_huecos.cpp) ---
  // Whether the window measure applies one choice to all orientations: its all-orientations glass
  // is chosen.
  bool huecosTodasCheck() const;
  // By orientation (every word of kOrientacionesGuardadas): the glass, frame and airtightness the
  // window measure holds, and whether it acts on that orientation (the model's flag
  // `huecos<orientación>Check`, or a glass chosen for it; for "Todas" huecosTodasCheck).
  // InternalError on an insulation measure.
  DiccInterfaz getDiccInterfaz() const;

 private:
  void ponerVidrioYMarco(const std::vector<std::string_view>& afectadas);
  void calcularInversionHuecos();
  // The price record of the chosen combination (OnCalcularCosteMedida), null when none is.
  const PrecioSolucionAislamiento* precioDeLaCombinacion(
      const std::vector<std::shared_ptr<PrecioSolucionAislamiento>>& precios) const;
  void calcularInversionAislamiento();
  // The three costs it was read with, for a measure whose choices are those it was read with.
  void costesComoLeida();
  // The price per m² of a glass and frame pair in the measure's price list; none without one.
  std::optional<double> precioVidrioMarco(const ProductoVidrio* vidrio, const ProductoMarco* marco) const;
};

ORM_CLASS(MedidaMejoraAislamientoFabricante, MedidaFabricante);
ORM_CLASS(MedidaMejoraHuecoFabricante, MedidaFabricante);

// Loads the building model, then declares the maker's measure classes once; later calls do nothing.
void declareMedidasFabricante();

// The 25 values an insulation template is built from.
struct ArgumentosAislamientoFabricante {
  model::ConjuntoMedidaMejora* conjunto = nullptr;
  core::Value nombre{};
  core::Value nombreMMFinal{};
  core::Value tipoSolucion{};
  core::Value descripcion{};
  std::vector<std::string> ventajas{};
  core::Value costeUnitario{};
  core::Value vidaUtil{};
  core::Value imagen{};
  core::Value porExterior{};
  core::Value url{};
  std::array<core::Value, 7> nuevosPT{};  // nuevoPT1 to nuevoPT7; "" where the solution has none
  core::Value aislaFachada{};
  core::Value aislaCubierta{};
  core::Value aislaSuelo{};
  core::Value aislaVertical{};
  core::Value aislaHorizontalSuperior{};
  core::Value aislaHorizontalInferior{};
  core::Value id{};  // the solution's catalogue ID, a whole number
};

// Catalogue records of one kind as the one list a measure's member holds them in, by identity. Made
// once, it is handed to every template that offers those records, and each holds that same list:
// the glasses and the glass-and-frame prices of a catalogue load are one list for all its window
// templates, not a copy for each. Made from the records themselves, so that a template's arguments
// take them as they are; a null record is a core::InternalError.
template <class R>
class ListaRegistros {
 public:
  ListaRegistros() = default;
  ListaRegistros(const std::vector<std::shared_ptr<R>>& registros) {
    core::List l;
    l.reserve(registros.size());
    for (const std::shared_ptr<R>& r : registros) {
      if (!r) throw core::InternalError("ListaRegistros: un registro nulo en la lista de registros del catálogo");
      l.emplace_back(static_cast<core::RecordBase*>(r.get()));
    }
    valor_ = core::Value::makeList(std::move(l));
  }
  ListaRegistros(std::initializer_list<std::shared_ptr<R>> registros)
      : ListaRegistros(std::vector<std::shared_ptr<R>>(registros)) {}
  // The list, shared by whoever holds it.
  const core::Value& valor() const noexcept { return valor_; }

 private:
  core::Value valor_ = core::Value::makeList();
};

// The 13 values a window template is built from.
struct ArgumentosHuecoFabricante {
  model::ConjuntoMedidaMejora* conjunto = nullptr;
  core::Value nombre{};
  core::Value descripcion{};
  core::Value descripcionResumen{};
  core::Value tipoSolucion{};
  std::vector<std::string> ventajas{};
  core::Value costeUnitario{};
  core::Value vidaUtil{};
  core::Value imagen{};
  core::Value url{};
  ListaRegistros<ProductoVidrio> listadoVidrios{};
  ListaRegistros<ProductoMarco> listadoMarcos{};
  ListaRegistros<PrecioSolucionHueco> listadoPreciosSolucionesHuecos{};
};

// The measures, each stored unchanged into the member of the same name and linked to its set (a
// window template's lists are the lists its arguments hold, not copies of them). An id
// that is no whole number is a core::FileError (the catalogue's key column holds something else).
MedidaFabricante& nuevaMedidaMejoraAislamientoFabricante(const ArgumentosAislamientoFabricante& a);
MedidaFabricante& nuevaMedidaMejoraHuecoFabricante(const ArgumentosHuecoFabricante& a);

// --- insulation: the products the opaque step chose ---

// The insulation (null: none), its thickness in cm, the board and the finish (null: none) of an
// insulation measure.
struct ProductosAislamiento {
  const Producto* aislamiento = nullptr;
  double espesor = 0.0;
  ProductoPlaca* placa = nullptr;
  ProductoAcabado* acabado = nullptr;
};
// Puts them into the measure: the insulation as a copy of its own carrying the thickness, kept alive
// by the state's `productosPropiosMedidas` (the catalogue's record, shared by every measure, keeps
// its own); the layer the host adds (that thickness and the product's conductivity, no new U); the
// board and finish by identity; then the cost per m² of the combination (OnCalcularCosteMedida).
// Without an insulation the measure holds none of the three and its layer is left as it was.
void ponerProductosAislamiento(EstadoComplemento& estado, MedidaFabricante& medida, const ProductosAislamiento& p);

// Whether a record is a maker's measure (of either class or a class built on them).
bool esMedidaFabricante(const orm::Model* medida) noexcept;
// The maker's measure a measure is, or null.
const MedidaFabricante* comoMedidaFabricante(const model::MedidaMejora* medida) noexcept;
MedidaFabricante* comoMedidaFabricante(model::MedidaMejora* medida) noexcept;

// The orientations of the openings of the set's project, in the order of their first opening;
// openings in a roof ("Techo") are the skylights, "Lucernarios". Empty for a set without project.
std::vector<std::string> getListadoOrientacionesHuecosEdificio(const model::ConjuntoMedidaMejora& conjunto);

// A copy of the set with its measures, by the reach of MedidaFabricante::copia (the project and the
// products shared; the copied set lists only its measures' copies). The copy joins no registry.
model::ConjuntoMedidaMejora& copiaConjunto(const model::ConjuntoMedidaMejora& conjunto);

}  // namespace addon
