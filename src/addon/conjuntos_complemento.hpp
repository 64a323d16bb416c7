// The add-on's measure sets: a set of the building model in a record class of the add-on, with the
// host group it wraps, its premium flag, its measures by kind and the calls the start-up and the
// hand-back make on it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "addon/costes_medidas.hpp"
#include "addon/informacion_serializada.hpp"
#include "core/mensaje.hpp"
#include "core/value.hpp"
#include "model/proyecto/medidas.hpp"

namespace addon {

class MedidaFabricante;
struct EstadoComplemento;
struct ValoresElemento;

// What a set already improves, as step 0's add button reads it (controlMMConjunto).
struct BanderasConjunto {
  // A facade insulation measure of the host's own (defined in Tarvo, not the maker's).
  bool hayMMFachadaDefinidasEnTarvo = false;
  // A maker's facade insulation measure from outside, and one from inside.
  bool aislaFachadaExterior = false;
  bool aislaFachadaInterior = false;
  // An insulation measure of either kind on the roof, and one on the floors.
  bool aislaCubierta = false;
  bool aislaSuelo = false;
  // Every opening of the building is an element of one of the set's window measures.
  bool mejoradoTodosHuecos = false;
  friend bool operator==(const BanderasConjunto&, const BanderasConjunto&) = default;
};

// The three results the add-on keeps of a set: emissions (kgCO2/m²·year) and gross heating and
// cooling demands (kWh/m²·year).
struct ResultadosConjunto {
  double emisiones = 0.0;
  double ddaBrutaCal = 0.0;
  double ddaBrutaRef = 0.0;
  friend bool operator==(const ResultadosConjunto&, const ResultadosConjunto&) = default;
};

// An add-on set. It is a measure set of the building model (its name, project, host group
// `conjuntoTarvo`, measures and rating are the model's) with what the add-on adds: whether the host
// rates it directly (premium), the model's set of the same name in the working project it is handed
// back through, and the results of a premium rating. Its record class is ConjuntoMedidaMejora of the
// add-on's module, with a registry of its own (the building model's sets are not in it).
class ConjuntoComplemento : public orm::Record<ConjuntoComplemento, model::ConjuntoMedidaMejora> {
 public:
  using H = orm::Of<ConjuntoComplemento>;
  // A premium set is rated by the host against the building's own rating object and is handed back
  // as an ordinary measure set whatever it holds.
  static constexpr H::Bool esPremium{"esPremium"};
  // The building model's set of the working project that carries this set's name (a record held by
  // identity, or null; read through conjuntoInterfaz()). Any: the framework's only typed record
  // member is a link, which would make this set a child of that one, deleted along with it.
  static constexpr H::Any conjuntoInterfazTarvo{"conjuntoInterfazTarvo", orm::kNotInJson};
  // The host's results (`datosResultados`) of the premium rating (exportarATarvo), or null. Any: a
  // host object, read by tarvo::leeCifras.
  static constexpr H::Any resultado{"resultado", orm::kNotInJson};
  // The renovated building step 0 last wrote for the set (a set with the maker's products), or the
  // file it was read with once it takes that back: the file its whole-building group is handed back
  // with, a path, or none.
  static constexpr H::Text rutaEdificioRehabilitado{"rutaEdificioRehabilitado", orm::kNotInJson};
  // What the set's renovated building was last written from, or read back with from a saved
  // project: the measures' host records (filaGrupoTarvo's `mejoras`) and the elements each maker's
  // measure names. While they are the measures', the renovated building and its rating are the
  // set's; null when none was. Any: host lists, compared whole.
  static constexpr H::Any registrosEdificioRehabilitado{"registrosEdificioRehabilitado", orm::kNotInJson};
  // Whether the set's last rating did not end: a failure on the way (in the host's rating, or
  // writing its renovated building) left in its host group or premium results an earlier rating, or
  // half of this one, and no rating of its measures as they are. Set while a rating runs
  // (calificando), so that one that fails leaves it so; the next one that ends clears it.
  static constexpr H::Bool calificacionSinTerminar{"calificacionSinTerminar", orm::kNotInJson};

  using Record::Record;

  bool premium() const { return getOr(esPremium, false); }
  // The set is not rated: its last rating did not end (calificacionSinTerminar). The read side gives
  // such a set no figure of a rating.
  bool sinCalificar() const { return getOr(calificacionSinTerminar, false); }
  // Runs `calificar`, a rating of the set, with the set not rated until it returns: one that throws
  // leaves it so.
  template <class F>
  void calificando(F&& calificar) {
    set(calificacionSinTerminar, core::Value(true));
    std::forward<F>(calificar)();
    set(calificacionSinTerminar, core::Value(false));
  }
  // The building model's set it is handed back through (conjuntoInterfazTarvo), or null.
  model::ConjuntoMedidaMejora* conjuntoInterfaz() const;

  // --- the measures, by kind, in the order they joined the set ---

  // Insulation measures (the maker's and the model's), window measures (likewise), installation
  // measures and thermal-bridge measures.
  std::vector<model::MedidaMejora*> medidasConjuntoAislamiento() const;
  std::vector<model::MedidaMejora*> medidasConjuntoHuecos() const;
  std::vector<model::MedidaMejora*> medidasConjuntoInstalaciones() const;
  std::vector<model::MedidaMejora*> medidasConjuntoPT() const;
  // Makes `medida` (an installation measure) the set's only installation measure: it joins the set
  // and the installation measures the set held before are deleted.
  void setMedidasConjuntoInstalaciones(model::MedidaMejora& medida);
  // Puts `medida` into the set where `anterior` stood among the set's measures, `anterior` leaving
  // the set (the measure-being-edited's undo copy put back in its place).
  void reemplazarMedida(model::MedidaMejora& anterior, model::MedidaMejora& medida);
  // The set's measures of the four kinds joined, insulation first, then windows, thermal bridges
  // and installations.
  std::vector<model::MedidaMejora*> medidasEnOrden() const;
  // Whether the set has no measure: none of its own, and for a premium set none in its host group
  // either (the host keeps a premium set's measures).
  bool sinMedidas() const;
  // The set takes the name, the measures (the copy's own records, in the copy's order) and the
  // premium results of `copia` (its undo copy); the measures it held that are not the copy's are
  // deleted.
  void restaurarDesde(model::ConjuntoMedidaMejora& copia);
  // The set's element kinds already improved.
  BanderasConjunto controlMMConjunto() const;
  // Keeps what the hand-back's record and step 0 read of the set: the previous values of every
  // element of its maker's measures that has none recorded yet (`valoresAnteriores` of `estado`,
  // under the element of the set's project it is or stands for, the building before the measures,
  // read from that element), then the set written into its host group (guardarResultadosConjunto).
  // No element of the working project is written: the improved values reach the rating through the
  // measures' host records, and a set's own elements are those of its improved building.
  void save(EstadoComplemento& estado);
  // The record framework's own save (nothing: records live in the store), which the start-up calls.
  using Record::save;
  // Deletes `medida` from the set: each of its elements of which the set holds an own copy (see
  // elementoPropio) takes back its previous values from `estado.valoresAnteriores`, then the measure
  // leaves the set and is deleted. Every entry is checked before anything changes: a missing one is
  // a core::UserDataError naming the element, and then nothing changes. A measure that is not the
  // set's is no error: only the elements are restored.
  void eliminarMedida(model::MedidaMejora& medida, const EstadoComplemento& estado);
  // The set's own copy of an element (of its improved building: the element itself; of its
  // project: its counterpart there, as what the set changes pairs them), or null: a set without
  // improved building reads the working project's elements and owns none.
  orm::Model* elementoPropio(model::Cerramiento& elemento) const;
  orm::Model* elementoPropio(model::Hueco& hueco) const;

  // Whether the set holds a measure with the maker's products (an insulation or window measure of
  // the maker's classes): such a non-premium set is handed back as a whole-building set.
  bool tieneProductos() const;

  // --- step 0's rating (the renovated building's file: edificio_rehabilitado.hpp) ---

  // Step 0's rating of a set with measures (sinMedidas is the caller's test): a premium set by the
  // host against the building's own rating (`estado.objDatosEdificioOriginal`), a plain one as
  // calificarNormal rates it. Nothing is kept (save is the caller's, for a plain set).
  void calificarPaso0(EstadoComplemento& estado);
  // What follows a deletion once step 0 was built again, which rated the set as it now stands
  // (calificarPaso0): a plain set is kept (save), and first rated when it was left without measures
  // (step 0 shows an empty set without rating it); nothing for a premium set (its host group keeps
  // the host's measures).
  void calificarTrasEliminar(EstadoComplemento& estado);
  // A plain set rated as it stands (step 0's rating of it, and the hand-back's of a set whose
  // renovated building is not its measures'): it takes the working project when it has none, its
  // building-model set takes its name and group, a set in an ordinary group is rated in it, and one
  // with the maker's products is rated from its renovated building
  // (calificarDesdeEdificioRehabilitado). Nothing is kept (save is the caller's). Nothing for a
  // premium set. A rating that fails leaves the set not rated (calificando).
  void calificarNormal(EstadoComplemento& estado);
  // The set's improved building made a base case (a project of its own, deleted once written) and
  // saved as a host project file, whole or not at all, at archivoParaConjunto in the sets' folder
  // beside the working project's file (made when missing); `rutaEdificioRehabilitado` names it, the
  // path its whole-building group is handed back with. A set bound to the host's whole-building
  // group (read back from a saved project) is built from its measures as they are now, rated in an
  // ordinary group of their own: its group and its own copies of the elements stay as they are.
  // core::UserDataError for a working project without a file path, before anything is built.
  std::filesystem::path escribirEdificioRehabilitado(EstadoComplemento& estado);
  // The set as the host rates it once handed back: the renovated building written
  // (escribirEdificioRehabilitado), then rated by the host as a whole-building group on that file,
  // which is the set's improved building. A set in an ordinary group keeps that group, which takes
  // the renovated building's rating; a set bound to a whole-building group takes a new one on the
  // new file, rated, in its place (the group's original building kept), and only when its measures
  // changed since its file was read (edificioRehabilitadoAlDia); measures brought back to those it
  // was read with take back the group it was read with, and its file as it was read: the set's own
  // file in the sets' folder, which a rating since may have written over, is written back; a file
  // elsewhere that holds something else now leaves the measures to be rated anew. Nothing for a
  // premium set or a set without the maker's products.
  void calificarDesdeEdificioRehabilitado(EstadoComplemento& estado);
  // Whether the set's renovated building is built from its measures as they are now (its
  // `registrosEdificioRehabilitado` are their records): then the host's rating of that file is the
  // set's. Always for a premium set or one without the maker's products, which have none.
  bool edificioRehabilitadoAlDia() const;
  // A set rebuilt from a saved project with its whole-building group: the file the group names is
  // its renovated building, built from the measures as they were rebuilt.
  void edificioRehabilitadoLeido();
  // A set read back from a saved project (edificioRehabilitadoLeido): the whole-building group it
  // was read with, its measures' host records then and what the group's file held then. Measures
  // brought back to those records make that group, and the host's rating of its file, the set's
  // again, while the file holds what it held: a rating since may have written the set's renovated
  // building over it. Held in memory only, never stored.
  struct Leido {
    core::Value grupo;
    core::Value registros;
    std::optional<std::string> contenido;  // none when the file could not be read
  };
  // What the set was read back with; none for any other set.
  const std::optional<Leido>& leido() const { return leido_; }
  // A set read back from a saved project whose renovated building is not its project with its
  // measures (diferenciasConElProyecto, `porque` saying where): it is rated again from its measures
  // on the project (calificarNormal), and never takes back the group it was read with. Until it is
  // handed back the host holds the old building (noCoincidiaConElProyecto).
  void rehacerSobreElProyecto(EstadoComplemento& estado, core::Mensaje porque);
  // Why the start-up rated the set again (rehacerSobreElProyecto); none for any other set, and once
  // the set has been handed back.
  const std::optional<core::Mensaje>& noCoincidiaConElProyecto() const { return noCoincidia_; }

  // --- the host's cost row of a set read back from a saved project ---

  // The row a whole-building set is handed back with for its measures: their investments added up
  // (none where a measure holds none), the longest of their service lives, the span over which the
  // host's financial analysis runs a set's measures, and their maintenance added up.
  CostesFila costesDeSusMedidas() const;
  // A set read back from a saved project with its whole-building group takes `fila`, the host's cost
  // row of that group, when it is not what its measures give (costesDeSusMedidas): the certifier
  // typed a figure of their own into the host's cost table. Nothing when they agree.
  void tomarFilaDelHost(const CostesFila& fila);
  // The host's row the set is priced by while its measures are those it took the row with (their
  // host records, names and costs): step 0, the report and the hand-back then give the row's
  // investment, service life and maintenance, as the host does. None once the user has changed the
  // measures (measures brought back to those restore it), and for any other set.
  std::optional<CostesFila> filaDelHost() const;
  // The set as the host holds it once handed back: from now on the set is compared with that, as a
  // new run would read it. Its host row is the one handed back (kept while it was the host's own,
  // gone when its measures' costs went), its whole-building group and file those handed back, and
  // its maker's measures as they went (MedidaFabricante::anotarComoLeida).
  void devuelto();
  // What the set's measures are: their host records as an ordinary group of the set would hold them
  // (none when the set cannot write them), then each measure's name and three costs, in the
  // measures' order. Two equal ones are the same measures.
  core::Value huellaDeLasMedidas() const;

  // --- results ---

  // The results the stored record keeps: a premium set's from its premium rating (`resultado`), any
  // other set's from its rated host group (resultados()). core::UserDataError naming the set while
  // it has not been rated, core::FileError when the host's results are not numbers.
  ResultadosConjunto resultadosConjunto() const;
  // The host's cost rows of the set's measures (the model's rows of its measures).
  core::Value costeMMTarvo() const { return exportarAAplicacionTarvoDatosAnalisisEconomico(); }

  // --- the start-up's calls ---

  // Fills the set from its host group with the host's cost rows: a plain set rebuilds its measures
  // from the group (the model's import, which needs the set's project); a premium set keeps the
  // group as it is, its measures staying the host's. core::InternalError for a set without group.
  void importarDeTarvo(const core::Value& datosEconomicosMMTarvo = core::Value::makeList());
  // Has the host rate the set's group against `calificacionEdificioObjeto` (the building's own
  // rating object) and keeps the results as `resultado`; one that fails leaves the set not rated
  // (calificando).
  void exportarATarvo(const core::Value& calificacionEdificioObjeto);
  // Makes the building model's set of this set's name in the working project (the state's
  // `proyecto`), bound to the same host group, unless the project has one of that name already.
  // core::InternalError when the state has no working project.
  void crearConjuntoInterfazTarvo();
  // Writes the set's name and host group into its building-model set (conjuntoInterfazTarvo);
  // nothing when it has none.
  void exportarAInterfazTarvo();
  // A whole-building group: the set is bound to it and its improved building is built as a project
  // of its own (`proyectoMejorado`, whose parent is the set's project) from the group's original
  // building; the set's measures are rebuilt from the stored record. core::FileError when the group
  // is no host object or lacks its original building, core::InternalError for a set without
  // project; when it fails, nothing of the improved building is kept and the set is unchanged.
  void importarDeConjuntoMedidaEdificioCompleto(const core::Value& grupo);
  // The improved building's envelope in known mode; nothing for a set without improved building.
  void convertirACerramientosConocidos();
  // The set's opaque elements and openings, those of its improved building when it has one, else
  // those of its project, in the project's order; the rebuilt measures find their elements here by
  // name. Empty for a set without either.
  std::vector<model::Cerramiento*> cerramientos() const;
  std::vector<model::Hueco*> huecos() const;
  // Keeps the set's results after a measure was added: the set is written into its host group
  // (whose rating then follows the measures). Nothing for a premium set or a set bound to a host
  // whole-building group (its results are the renovated building's, and the group keeps its file).
  void guardarResultadosConjunto();

  // --- the hand-back's calls ---

  // Hands the set to the working project as an ordinary measure set (a whole-building set of the
  // same name there is removed), or as a whole-building set (an ordinary set of the same name
  // there is removed). Each leaves one building-model set of this name in the project.
  void exportarAInterfazTarvoConjuntosMedidaMejora();
  void exportarAInterfazTarvoConjuntosEdificioCompleto();

  // --- the glazing panel's calls (medidas_huecos.cpp) ---

  // The orientations of the set's openings (getListadoOrientacionesHuecosEdificio, in its order) on
  // which none of the set's window measures acts yet: a maker's measure by its chosen glasses
  // (orientacionesAfectadas), any other by its model flags.
  std::vector<std::string> controlMMHuecos() const;
  // The U of an opening of a glass and a frame (model::transmitanciaHueco), W/m²K; none when the
  // frame's share is missing. Every orientation, "Todas" included, weighs alike.
  std::optional<double> calculoUHueco(double Uvidrio, double Umarco, std::optional<double> porcMarco,
                                      std::string_view orientacion) const;

 private:
  friend void renombrarConjunto(EstadoComplemento&, model::ConjuntoMedidaMejora&, const std::string&);
  std::optional<Leido> leido_;
  std::optional<core::Mensaje> noCoincidia_;
  // The host's row and the measures it was taken with (huellaDeLasMedidas); held in memory only.
  struct FilaDelHost {
    CostesFila fila;
    core::Value medidas;
  };
  std::optional<FilaDelHost> filaDelHost_;
};

ORM_CLASS(ConjuntoMedidaMejora, ConjuntoComplemento);

// Declares the add-on's set class (and the maker's measures) once; later calls do nothing.
void declareConjuntosComplemento();

// A new add-on set named `nombre` wrapping the host group `conjuntoTarvo`, not premium, with no
// project and no measures.
ConjuntoComplemento& nuevoConjunto(const std::string& nombre, const core::Value& conjuntoTarvo);

// The add-on set a record is, or null.
ConjuntoComplemento* comoConjuntoComplemento(model::ConjuntoMedidaMejora* conjunto) noexcept;
const ConjuntoComplemento* comoConjuntoComplemento(const model::ConjuntoMedidaMejora* conjunto) noexcept;

// The installation measure of a set: named `nombre`, its host record `datosTarvo` (the empty text,
// the host installation arrays, true) and its costs, its installation records made from those
// arrays in the set's project; joined to the set as its only one. core::FileError for arrays the
// records cannot be made from (a set without project: UserDataError), and then the set keeps
// the measures it had.
model::MedidaMejora& nuevaMedidaMejoraInstalaciones(ConjuntoComplemento& conjunto, const std::string& nombre,
                                                    const core::Value& datosTarvo, double vidaUtil, double costeMedida,
                                                    double costeMantenimiento);
// A thermal-bridge measure of a set: its host row `datosTarvo` (item 0 its name) and its costs;
// appended to the set's measures. Its kind of bridge and transmittances are read from the row:
// core::FileError for a row too short, and then the set holds no new measure.
model::MedidaMejora& nuevaMedidaMejoraPT(ConjuntoComplemento& conjunto, const std::string& nombre,
                                         const core::Value& datosTarvo, double vidaUtil, double costeMedida,
                                         double costeMantenimiento);

}  // namespace addon
