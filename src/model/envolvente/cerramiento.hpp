// The opaque envelope family `Cerramiento`: its members, its behaviour, the entry each record class
// gives (`ModoCerramiento`) and the rows of the element base and its three definition modes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "model/construcciones/condensaciones.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/tipo_cerramiento.hpp"

namespace core::xml {
class Element;
}
namespace model::gbxml {
struct FilaSuperficie;
}

namespace model {

class Proyecto;
class PatronSombra;
class PuenteTermico;
class SistemaConstructivo;
class ContextoImportacion;
class Cerramiento;

// The definition mode of the element's U and the kind of its insulation (its family and what it
// is in contact with are in tipo_cerramiento.hpp): closed sets, stored as the texts of their tables
// below.
enum class ModoDefinicionU : std::uint8_t { Conocidas, Estimadas, PorDefecto };
enum class TipoAislamiento : std::uint8_t { EPS, XPS, MW, PUR, Otro, Desconocido };
// The estimated facades' kinds.
enum class TipoFachada : std::uint8_t { DobleHojaConCamara, UnaHoja, FachadaVentilada };
// The unconditioned space next to a partition: above a ceiling, or below a floor.
enum class EspacioNoHabitable : std::uint8_t {
  Otro,
  BajoCubiertaInclinada,
  CamaraSanitaria,
  Garaje,
  LocalEnSuperficie
};
// How an estimated partition's own U is given.
enum class ModoUParticion : std::uint8_t { Conocida, PorDefecto };
// How ventilated an unconditioned space is.
enum class GradoVentilacion : std::uint8_t { LigeramenteVentilado, Ventilado };
// Where an estimated partition's insulation lies: in the enclosure, in the partition, or both.
enum class UbicacionAislamiento : std::uint8_t { Cerramiento, Particion, Ambos };
// The estimated roofs' kinds.
enum class TipoCubierta : std::uint8_t { Plana, PlanaVentilada, Ajardinada, Inclinada, InclinadaVentilada };
// A slab's insulation: whether its resistance is known, and where it lies.
enum class ResistenciaAislamiento : std::uint8_t { Conocida, NoConocida };
enum class InstalacionAislamiento : std::uint8_t { Continuo, Perimetral };

}  // namespace model

template <>
struct orm::Choice<model::ModoDefinicionU> {
  static constexpr ChoiceEntry<model::ModoDefinicionU> entries[] = {
      {model::ModoDefinicionU::Conocidas, "Conocidas"},
      {model::ModoDefinicionU::Estimadas, "Estimadas"},
      {model::ModoDefinicionU::PorDefecto, "Por defecto"}};
};
template <>
struct orm::Choice<model::TipoFachada> {
  static constexpr ChoiceEntry<model::TipoFachada> entries[] = {
      {model::TipoFachada::DobleHojaConCamara, "Doble hoja con cámara"},
      {model::TipoFachada::UnaHoja, "Una hoja"},
      {model::TipoFachada::FachadaVentilada, "Fachada ventilada"}};
};
template <>
struct orm::Choice<model::EspacioNoHabitable> {
  static constexpr ChoiceEntry<model::EspacioNoHabitable> entries[] = {
      {model::EspacioNoHabitable::Otro, "Otro"},
      {model::EspacioNoHabitable::BajoCubiertaInclinada, "Espacio bajo cubierta inclinada"},
      {model::EspacioNoHabitable::CamaraSanitaria, "Cámara Sanitaria"},
      {model::EspacioNoHabitable::Garaje, "Garaje/espacio enterrado"},
      {model::EspacioNoHabitable::LocalEnSuperficie, "Local en superficie"}};
};
template <>
struct orm::Choice<model::ModoUParticion> {
  static constexpr ChoiceEntry<model::ModoUParticion> entries[] = {{model::ModoUParticion::Conocida, "Conocida"},
                                                                   {model::ModoUParticion::PorDefecto, "Por defecto"}};
};
template <>
struct orm::Choice<model::GradoVentilacion> {
  static constexpr ChoiceEntry<model::GradoVentilacion> entries[] = {
      {model::GradoVentilacion::LigeramenteVentilado, "Ligeramente Ventilado"},
      {model::GradoVentilacion::Ventilado, "Ventilado"}};
};
template <>
struct orm::Choice<model::UbicacionAislamiento> {
  static constexpr ChoiceEntry<model::UbicacionAislamiento> entries[] = {
      {model::UbicacionAislamiento::Cerramiento, "El cerramiento"},
      {model::UbicacionAislamiento::Particion, "La partición"},
      {model::UbicacionAislamiento::Ambos, "Ambos"}};
};
template <>
struct orm::Choice<model::TipoCubierta> {
  static constexpr ChoiceEntry<model::TipoCubierta> entries[] = {
      {model::TipoCubierta::Plana, "Cubierta plana"},
      {model::TipoCubierta::PlanaVentilada, "Cubierta plana ventilada"},
      {model::TipoCubierta::Ajardinada, "Cubierta ajardinada"},
      {model::TipoCubierta::Inclinada, "Cubierta inclinada"},
      {model::TipoCubierta::InclinadaVentilada, "Cubierta inclinada ventilada"}};
};
template <>
struct orm::Choice<model::ResistenciaAislamiento> {
  static constexpr ChoiceEntry<model::ResistenciaAislamiento> entries[] = {
      {model::ResistenciaAislamiento::Conocida, "Conocida"},
      {model::ResistenciaAislamiento::NoConocida, "No conocida"}};
};
template <>
struct orm::Choice<model::InstalacionAislamiento> {
  static constexpr ChoiceEntry<model::InstalacionAislamiento> entries[] = {
      {model::InstalacionAislamiento::Continuo, "Continuo"}, {model::InstalacionAislamiento::Perimetral, "Perimetral"}};
};
template <>
struct orm::Choice<model::TipoAislamiento> {
  static constexpr ChoiceEntry<model::TipoAislamiento> entries[] = {
      {model::TipoAislamiento::EPS, "EPS"},   {model::TipoAislamiento::XPS, "XPS"},
      {model::TipoAislamiento::MW, "MW"},     {model::TipoAislamiento::PUR, "PUR"},
      {model::TipoAislamiento::Otro, "Otro"}, {model::TipoAislamiento::Desconocido, "Desconocido"}};
};

namespace model {

// Transmittance (W/m²K) and mass per area (kg/m²) of an element; a known element given by values
// may lack either.
struct PropiedadesTermicas {
  std::optional<double> U;
  std::optional<double> masaM2;
};

// How the exchange-document reader reads an element of the class (see cerramiento_documentos.cpp).
enum class LecturaDocumentos : std::uint8_t { Ninguna, Defecto, Conocido, Estimado, Solera };

// How a class holds a known U (`uConocida`).
enum class UConocidaGuardada : std::uint8_t {
  // The plain attribute the exchange-document reader leaves on it: the element's U is worked out by
  // its mode, and the one read is no datum of the user's.
  ComoAtributo,
  // A field of its own, the user's datum, beside the known mass per area (`masaM2Conocida`): the
  // known modes.
  ComoCampo,
};

// What a record class of the family gives on its own, as data and functions: the element base, the
// three mode bases, the mixins and each element class give one each. The family asks the entries
// along the class's lookup order and takes the first that gives what it needs (a null pointer, an
// empty text or an empty table gives nothing), as a level of a class hierarchy overrides the one
// beneath it.
struct ModoCerramiento {
  // The construction's named value of the class's own, besides the element's four (see
  // Cerramiento's constructor); set before the class's construction step.
  const orm::Handle* valorPropio = nullptr;
  // The class's construction step, run after those of the classes beneath it.
  void (*construye)(Cerramiento&) = nullptr;
  // --- thermal properties ---
  PropiedadesTermicas (*propiedades)(const Cerramiento&) = nullptr;
  // The data list the host's default-value tables are looked up by.
  Value (*datosTablas)(const Cerramiento&) = nullptr;
  // --- host envelope rows ---
  // The whole reading of a row, in place of the element's shared one.
  void (*importa)(Cerramiento&, const Value& fila) = nullptr;
  // The class's own part of the row, read after the name, area text and pattern.
  void (*importaCola)(Cerramiento&, const Value& fila) = nullptr;
  // The whole row, in place of the element's shared one.
  Value (*fila)(const Cerramiento&) = nullptr;
  // The class's own list, held whole at position 9 of the row.
  Value (*cola)(const Cerramiento&) = nullptr;
  // The family's own cells of the row (some of positions 1, 5 and 6), written over the shared row
  // and read back from it.
  std::span<const filas::Columna> columnas = {};
  // For a class the host has no row of its own for, written as a row of another class that the
  // host and a later import read as that class: what the user is told when the element is saved.
  const char* avisoExportacionTarvo = nullptr;
  // --- conversion to the known mode ---
  // The known-mode class that replaces elements of this class.
  const orm::ClassInfo& (*gemeloConocido)() = nullptr;
  // What the twin takes of the element, in place of the shared copy (which it calls itself).
  void (*datosAlGemelo)(const Cerramiento&, Cerramiento& gemelo) = nullptr;
  // --- exchange documents ---
  // The element's Quenta `Construction` record.
  void (*registro)(const Cerramiento&, core::xml::Element& elementoPadre) = nullptr;
  // The element's reading from the document pair.
  LecturaDocumentos lectura = LecturaDocumentos::Ninguna;
  // The reading needs both dimensions of the surface (its area is always their product).
  bool dimensionesObligatorias = false;
  // A reading of the class's own, in place of the modes' (the known and estimated partitions).
  void (*lee)(Cerramiento&, ContextoImportacion&, const core::xml::Element& surface, bool estaXML) = nullptr;
  // The element's gbXML `Surface` (the class's own entry only: a class built on another writes its
  // surfaces its own way, or none).
  const gbxml::FilaSuperficie* superficie = nullptr;
  // The word a described gbXML construction names the mode with ("Default", "Estimated", "Known").
  std::string_view descripcion = {};
  // The gbXML surface type the element reports (see Cerramiento::tipoSuperficie).
  std::string_view tipoSuperficie = {};
  // The layered construction is the link `sistemaConstructivo` (the known mode), not the plain
  // attribute the readers leave on the other modes.
  bool sistemaEnlazado = false;
  // Whether the class holds a layered construction as `sistemaConstructivo` (the known mode's link,
  // or the plain attribute the exchange-document reader leaves on the others); not so the party
  // wall and the known partitions, whose own is `sistemaConstructivoParticion`. The first entry of
  // the lookup order that says decides.
  std::optional<bool> guardaSistemaConstructivo = std::nullopt;
  // How the class holds a known U; the first entry of the lookup order that says decides, and a
  // class none says it of holds none.
  std::optional<UConocidaGuardada> guardaUConocida = std::nullopt;
  // The members the element's Quenta construction record gives values of and the exchange-document
  // reader takes for the class (the kind of a facade or roof, its cavity, slab and insulation, the
  // unheated space next to it; all an element that travels in its record alone has there): each
  // entry names those its class declares, and the class takes those of every entry of its lookup
  // order.
  std::span<const orm::Handle* const> camposRegistro = {};
  // Of those, the ones its writer gives only for an insulated element (written empty otherwise):
  // the reader takes them so. The first entry of the lookup order that names any decides.
  std::span<const orm::Handle* const> camposSoloAislado = {};
};

// The named values a construction step takes, each taken out by the handle that names it. Classes
// whose construction takes named values of their own pass the rest on to the step beneath.
class ArgumentosConstruccion {
 public:
  explicit ArgumentosConstruccion(Kwargs kw) : kw_(std::move(kw)) {}
  // The value named by `h`, taken out; nullopt when it was not given.
  std::optional<Value> toma(const orm::Handle& h);
  // The values no one took.
  Kwargs resto() && { return std::move(kw_); }
  // The construction of `cls` takes no other named value: one left is a fault of the caller.
  void exigeVacio(const orm::ClassInfo& cls) const;

 private:
  Kwargs kw_;
};

// An opaque envelope element: facades and walls against the ground, roofs, floors, party walls and
// partitions, in their definition modes. Its construction takes only `datosOriginalTarvo`,
// `proyecto`, `superficie` and `nombre` (and the named value a class takes of its own).
class Cerramiento : public orm::Record<Cerramiento, RegistroModelo> {
  ORM_SCHEMA(Cerramiento)

 public:
  core::Mensaje nombreParaElUsuario() const override { return conNombre(core::traducible("el cerramiento")); }
  using H = orm::Of<Cerramiento>;

  // --- The element ---
  static constexpr H::Real superficie{"superficie"};
  static constexpr H::TextChoice tipo{"tipo"};
  static constexpr H::Link<PatronSombra> patronSombra{"patronSombra"};
  static constexpr H::TextChoice modoDefinicionU{"modoDefinicionU"};
  static constexpr H::Real longitud{"longitud"};
  static constexpr H::Real altura{"altura"};
  static constexpr H::Real multiplicador{"multiplicador"};
  // A zone or a subzone.
  static constexpr H::Link<Zona> zona{"zona"};
  static constexpr H::TextChoice enContactoCon{"enContactoCon"};
  static constexpr H::Bool CTE2020_cumpleHE1_ULimite{"CTE2020_cumpleHE1_ULimite"};
  static constexpr H::Real CTE2020_HE1_ULimite{"CTE2020_HE1_ULimite"};
  static constexpr H::Bool CTE2020_HE1_modificado{"CTE2020_HE1_modificado"};
  static constexpr H::Bool CTE2020_cumpleHS1_condensacionesIntersticiales{
      "CTE2020_cumpleHS1_condensacionesIntersticiales"};
  static constexpr H::Computed<double> superficieNeta{"superficieNeta"};
  // W/m²K and kg/m², null when the element's mode gives none.
  static constexpr H::Computed<core::Value> U{"U"};
  static constexpr H::Computed<core::Value> masaM2{"masaM2"};
  static constexpr H::Computed<std::string> nombreZona{"nombreZona"};
  static constexpr H::Computed<std::string> nombreParaTabla{"nombreParaTabla"};
  static constexpr H::Related<PuenteTermico> puentesTermicos{"puentesTermicos"};
  static constexpr H::Related<Hueco> huecos{"huecos"};
  // A field of the known mode only; the other modes hold it as a plain attribute.
  static constexpr H::Bool definidoPorCapas{"definidoPorCapas"};
  // A field of the exterior facades; the other elements hold it as a plain attribute.
  static constexpr H::TextChoice orientacion{"orientacion"};

  // --- Estimated mode: the insulation ---
  static constexpr H::Bool tieneAislamiento{"tieneAislamiento"};
  static constexpr H::Bool definidoPorTipoAislamiento{"definidoPorTipoAislamiento"};
  static constexpr H::TextChoice tipoAislamiento{"tipoAislamiento"};
  static constexpr H::Real espesorAislamiento{"espesorAislamiento"};
  static constexpr H::Real conductividadAislamiento{"conductividadAislamiento"};
  static constexpr H::Real resistenciaAislamiento{"resistenciaAislamiento"};
  // Whether the insulation is a material given by its conductivity ("Otro").
  static constexpr H::Computed<bool> otroTipoAislamiento{"otroTipoAislamiento"};
  // A field of the estimated exterior facade; the other estimated elements keep it as read.
  static constexpr H::TextChoice posicionAislamiento{"posicionAislamiento"};

  // --- Known mode: given values or layers ---
  // Fields of the known elements and partitions; the exchange-document reader keeps them on the
  // other modes as plain attributes.
  static constexpr H::Real uConocida{"uConocida"};
  static constexpr H::Real masaM2Conocida{"masaM2Conocida"};
  // The layered construction: a link of the known mode. The other modes hold the one the
  // exchange-document reader makes as a plain attribute.
  static constexpr H::Link<SistemaConstructivo> sistemaConstructivo{"sistemaConstructivo"};

  // --- Facades and walls against the ground ---
  static constexpr H::TextChoice tipoFachada{"tipoFachada"};
  static constexpr H::TextChoice tipoCamaraAire{"tipoCamaraAire"};
  static constexpr H::TextChoice composicionMuro{"composicionMuro"};
  // m: the buried part of a wall, or the depth of a floor on the ground.
  static constexpr H::Real profundidad{"profundidad"};

  // --- Roofs and floors ---
  static constexpr H::TextChoice tipoCubierta{"tipoCubierta"};
  static constexpr H::TextChoice tipoForjado{"tipoForjado"};
  static constexpr H::Real espesorCapaProteccionTierra{"espesorCapaProteccionTierra"};
  static constexpr H::TextChoice piezasDeEntrevigado{"piezasDeEntrevigado"};
  static constexpr H::Real perimetro{"perimetro"};
  static constexpr H::TextChoice tipoInstalacionAislamiento{"tipoInstalacionAislamiento"};
  static constexpr H::TextChoice modoDefinirResistencia{"modoDefinirResistencia"};
  static constexpr H::Bool definidoPorEspesorAislamiento{"definidoPorEspesorAislamiento"};
  static constexpr H::Real resistenciaForjado{"resistenciaForjado"};

  // --- Party walls and partitions ---
  static constexpr H::Real masaDelMuro{"masaDelMuro"};
  // A field of the horizontal partitions, a plain attribute of the vertical known one (its host
  // row carries the cell as well).
  static constexpr H::TextChoice tipoEspacioNoHabitable{"tipoEspacioNoHabitable"};
  static constexpr H::TextChoice gradoVentilacion{"gradoVentilacion"};
  static constexpr H::Bool tieneAislamientoElCerramiento{"tieneAislamientoElCerramiento"};
  static constexpr H::Bool tieneAislamientoLaParticion{"tieneAislamientoLaParticion"};
  static constexpr H::Real superficieCerramiento{"superficieCerramiento"};
  static constexpr H::Bool UparticionConocidaDefinidaPorTransmitanciaTermica{
      "UparticionConocidaDefinidaPorTransmitanciaTermica"};
  static constexpr H::TextChoice modoDefinicionUparticion{"modoDefinicionUparticion"};
  static constexpr H::Real UParticionConocida{"UParticionConocida"};
  static constexpr H::Link<SistemaConstructivo> sistemaConstructivoParticion{"sistemaConstructivoParticion"};
  static constexpr H::Real volumenEspacioNoHabitable{"volumenEspacioNoHabitable"};

  explicit Cerramiento(orm::Init init);
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // Fixes the element's family, what it is in contact with and the definition mode of its U.
  void fijaElemento(TipoCerramiento tipo, ContactoCerramiento enContactoCon, ModoDefinicionU modoDefinicionU);
  // The same from their stored texts, as rows and tests give them (texts outside the sets included).
  void fijaElemento(std::string_view tipo, std::string_view enContactoCon, std::string_view modoDefinicionU);
  // What the element holds of each set; nullopt for none, or for a text outside the set (which
  // the checks report).
  std::optional<TipoCerramiento> tipoElemento() const { return eleccion<TipoCerramiento>(tipo); }
  std::optional<ContactoCerramiento> contacto() const { return eleccion<ContactoCerramiento>(enContactoCon); }
  std::optional<ModoDefinicionU> modoU() const { return eleccion<ModoDefinicionU>(modoDefinicionU); }
  std::optional<TipoAislamiento> aislamiento() const { return eleccion<TipoAislamiento>(tipoAislamiento); }
  // A member of the family read as a choice of the closed set E, without failing on a text outside
  // it (nullopt then, as for no value): the family's members are open texts to other families and
  // to host rows, and are checked where they are validated.
  template <orm::ChoiceEnum E>
  std::optional<E> eleccion(const orm::Handle& h) const {
    return elegido<E>(Model::value(h));
  }
  // A stored or host text as a choice of E; nullopt for anything else.
  template <orm::ChoiceEnum E>
  static std::optional<E> elegido(const Value& v) {
    if (v.isText() || v.isBytes()) return orm::choiceOf<E>(core::hostText(v));
    return std::nullopt;
  }

  // The gross area less the areas of the openings set in the element (its related list `huecos`);
  // the gross area itself when no opening was ever linked to it. m².
  double superficieNetaM2() const;
  // A compass point for exterior facades, "Techo" for roofs, "Suelo" for floors, an empty text for
  // walls against the ground, party walls and partitions; nullopt when the element holds none.
  std::optional<std::string> orientacionTexto() const;
  std::string repr() const override;
  // `nombre` fitted to 30 characters (cut, or filled with blanks); characters, not bytes.
  std::string textoParaTabla() const;
  // The zone's name, or "Edificio Objeto" for an element of the whole building.
  std::string textoZona() const;
  // The element's name as the messages show it: its text, the empty text when it has none.
  std::string nombreDe() const;
  // Sets the dimensions from numbers or host texts (blanks around, a decimal point or a decimal
  // comma); the empty text or null leaves a dimension as it was; any other text is a UserDataError
  // naming the element and the dimension. The area is as superficieDeDimensiones settles it, as an
  // opening's is: a side of 0 beside a given area leaves that area.
  void importarDimensiones(const Value& longitud, const Value& altura, const Value& multiplicador,
                           const Value& superficie);
  // Reads the dimensions as importarDimensiones does and sets nothing: an unreadable one fails alike.
  void compruebaDimensiones(const Value& longitud, const Value& altura, const Value& multiplicador,
                            const Value& superficie) const;

  // --- thermal properties, computed afresh on every call ---
  // The pair of the element's definition mode. An element whose class gives none is an
  // InternalError naming its class.
  PropiedadesTermicas calculoPropiedadesTermicas() const;
  // W/m²K.
  std::optional<double> UWm2K() const { return calculoPropiedadesTermicas().U; }
  // The same where a figure cannot do without it: UserDataError naming the element when it has none.
  double UWm2KExigida() const;
  // kg/m²; rounded to 2 decimals for known elements other than roofs.
  std::optional<double> masaKgM2() const;
  // The data list the host's default-value tables are looked up by: the position of the building
  // code in force, the HE1 zone and the NBE zone, then whatever the family adds.
  Value getDatosCerramientoParaCalculoPropiedadesTermicasTarvo() const;

  // --- host envelope rows ---
  // Builds the element from a host row; an empty list or null reads the row it keeps. All or
  // nothing: a row that cannot be read leaves the element as it was (the row it keeps included)
  // and nothing made.
  void importarDeTarvo(const Value& datosOriginalTarvo = Value::makeList());
  // The class's own part of the row, read after the name, area text and pattern; all or nothing.
  void importarDeTarvoDatosConcretos(const Value& datosOriginalTarvo);
  // A new host row for the element; nothing of the element changes but what the host is handed.
  Value exportarAAplicacionTarvo() const;
  // The class's own list, held whole at position 9 of the row.
  Value getDatosConcretosParaExportarAAplicacionTarvo() const;
  // The family's own cells of the row.
  std::span<const filas::Columna> columnasFilaTarvo() const;
  // What the user is told when the element is handed to the host as an element of another class;
  // none when the host takes it as it is.
  std::optional<std::string> avisoExportacionTarvo() const;

  // --- conversion to the known mode ---
  // The known-mode class that replaces elements of this class, or null when they are not replaced.
  const orm::ClassInfo* claseConocida() const;
  // Replaces the element by its known twin and hands the twin back; null (and nothing changed)
  // when the class names no twin. All or nothing: a failure removes what the conversion made and
  // leaves the element as it was.
  Cerramiento* convertirACerramientoConocido();
  // Copies the shared data and the thermal properties of this element into its twin, and what the
  // class adds.
  void convertirACerramientoConocidoDatosConcretos(Cerramiento& nuevoCerramiento) const;
  // The shared part of that copy.
  void copiaDatosComunesAlGemelo(Cerramiento& nuevoCerramiento) const;

  // --- exchange documents ---
  // Appends the element's `Construction` record of the Quenta document under `elementoPadre`, or
  // nothing for a class that has none.
  void exportarAXML(core::xml::Element& elementoPadre) const;
  // How the exchange-document reader reads the class, and a reading of its own (or null).
  LecturaDocumentos lecturaDocumentos() const;
  using LectorDocumentos = void (*)(Cerramiento&, ContextoImportacion&, const core::xml::Element& surface,
                                    bool estaXML);
  LectorDocumentos lectorPropio() const;
  // The word a described gbXML construction names the element's mode with.
  std::string_view descripcionModo() const;
  // The gbXML surface type of a default exterior facade; none for any other class.
  std::optional<std::string> tipoSuperficie() const;
  // How the class writes its gbXML `Surface`; null for a class that writes none.
  const gbxml::FilaSuperficie* filaSuperficie() const;

  // --- CTE 2020 element checks ---
  // The limit U for the element's row and the project's winter letter; an element of no row, or a
  // project without winter letter, is a UserDataError.
  double getCTE2020_HE1_ULimite() const;
  // Stores the limit and the verdict; an element outside the check (a renovation that leaves it
  // untouched), or one whose U is unknown, gets no verdict.
  void calculoCumple_CTE2020_HE1_Ulimite();
  // The interstitial-condensation verdict of an element in contact with outside air, stored and
  // returned (true, false or "faltanDatos"); other elements return what they hold.
  Value getCTE2020_HS1_condensacionesIntersticiales();
  // What the condensation checker of an element is built with: the project's HE1 zone, hygrometry
  // (by its programme) and location; the construction's name and its layers' host rows when the
  // element is layered.
  CerramientoCondInterst::Argumentos argumentosCondensacion() const;
  void calculoCumple_CTE2020_HS1_condensacionesIntersticiales();
  // The pressure chart of the element's interstitial-condensation check, run on a fresh checker and
  // shown by the host; the element's fields stay as they are. Nothing is done for an element not in
  // contact with outside air. The check's errors, and the chart's (a check that computed nothing,
  // whatever its verdict; an `imFile` that is not a readable PNG file), reach the caller before
  // anything is shown.
  void getCTE2020_HS1_condensacionesIntersticiales_graficaPresionesVapor(const std::string& imFile,
                                                                         const std::string& textoDisclaimer = "") const;

  // Whether an entry of the class's lookup order names `campo` among the members its Quenta
  // construction record gives (ModoCerramiento::camposRegistro).
  bool registroDa(const orm::Handle& campo) const;
  // Whether the record gives `campo` only for an insulated element (ModoCerramiento::camposSoloAislado).
  bool registroDaSoloAislado(const orm::Handle& campo) const;

  // The first entry's member `m` that gives something along the class's lookup order, or nothing.
  template <class T>
  T primero(T ModoCerramiento::*m) const {
    for (const ModoCerramiento* n : niveles())
      if (n->*m) return n->*m;
    return T{};
  }

 private:
  // The entries of the class's lookup order, each class's own, in that order.
  const std::vector<const ModoCerramiento*>& niveles() const;
  // The class's own entry, or null when it gives none.
  const ModoCerramiento* entradaPropia() const;
  [[noreturn]] void sinOperacion(std::string_view operacion) const;
};

// The mode bases.
ORM_CLASS(CerramientoDefecto, Cerramiento);
ORM_CLASS(CerramientoEstimado, Cerramiento);
ORM_CLASS(CerramientoConocido, Cerramiento);

// What the families share, written once; each takes the element.
namespace cerramientos {

// What the host's default-value tables answer for an element: its U (W/m²K) and its mass per area
// (kg/m², the table's "density"), as given.
struct ValoresTablas {
  double UCerramiento;
  double densidad;
};
// Reads the tables' answer; an InternalError when it is missing or lacks either value.
ValoresTablas valoresTablas(const core::ObjectPtr& respuesta);

// The class's own list (position 9) of a host envelope row; a FileError naming the row when the
// row or the list is missing.
const core::List& colaFilaTarvo(const Value& fila);
// A host cell with no value: null, or an empty text.
bool celdaVacia(const Value& v);
// A host cell as it is, an empty text read as no value.
Value oNulo(const Value& v);
// "%s" of a number (a whole number held as an integer keeps no decimals, one held as a real keeps
// ".0"), the empty text for no value; any other value as it is.
Value textoNumero(const Value& v);

// The zone's name of an element, for other families that hold one as a record.
std::string nombreZona(const Cerramiento& r);

// Default mode: the data list, and the host tables' pair for it.
Value datosTablasDefecto(const Cerramiento& r);
PropiedadesTermicas propiedadesDefecto(const Cerramiento& r);
// Known mode: the layers' pair through the host's appendix E, or the typed values (the fallback
// mass of its kind for an element given none; reading it stores nothing).
PropiedadesTermicas propiedadesConocido(const Cerramiento& r);
// The mass per area a known element given by values takes when it was given none, by its family
// and what it is in contact with, kg/m²; none for a kind without one.
std::optional<double> masaDeReserva(const Cerramiento& r);
// A known element's mass given by values: the given one, else the fallback of its kind.
std::optional<double> masaConocida(const Cerramiento& r);

// Host rows: the shared reader and writer, the known mode's part of them.
void importarDeTarvo(Cerramiento& r, const Value& datosOriginalTarvo);
// Where a family's known-mode class tail holds the flag of given values (the U and mass follow it),
// and whether a construction found by name, or a host composition of that name, must also agree
// with the U of the row.
struct ColaConocido {
  std::size_t posicionDados = 0;
  // The U's place; the mass follows it.
  std::size_t posicionU = 1;
  bool compruebaU = true;
};
void importarDeTarvoConocido(Cerramiento& r, const Value& datosOriginalTarvo, const ColaConocido& cola = {});
Value exportarAAplicacionTarvo(const Cerramiento& r);
Value exportarAAplicacionTarvoConocido(const Cerramiento& r);
Value datosConcretosConocido(const Cerramiento& r);

// The mass of the pair as the element reports it, kg/m²: rounded to 2 decimals in the known mode
// except for roofs.
std::optional<double> masaM2(const Cerramiento& r, const PropiedadesTermicas& p);

// The check of a member made required for this check only.
orm::Messages obligatorio(const Cerramiento& r, const orm::Handle& h);

// A family function taking the element, as the framework's hooks and computed members take any
// record (only the family's classes declare them).
template <auto F>
inline constexpr auto delElemento = [](const Model& m) { return F(static_cast<const Cerramiento&>(m)); };

}  // namespace cerramientos

// A project's opaque elements by name, gathered in one pass over the registry: a step reading many
// host rows that each name their element (openings, bridges) looks them up here instead of
// searching the registry once a row. Valid while the step makes no element and renames none.
class IndiceCerramientos {
 public:
  explicit IndiceCerramientos(Model* proyecto);
  // What `orm::objects<Cerramiento>().get` finds for that project and name (a byte name decoded
  // from the host's code page): null when none; when several, a UserDataError "Se han encontrado
  // múltiples objetos" naming the name and each element that bears it, by its place in the
  // project's list and its kind.
  Model* get(const Value& nombre) const;

 private:
  core::UserDataError variosDeUnNombre(const std::string& nombre, const std::vector<Model*>& hallados) const;

  Model* proyecto_;
  // The project's elements in the registry's order, the host's list's.
  std::vector<Model*> todos_;
  std::unordered_map<std::string, std::vector<Model*>> porNombre_;
  // Elements whose name is no text, compared one by one.
  std::vector<Model*> otros_;
};

}  // namespace model
