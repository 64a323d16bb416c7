// The project written into its host arrays: the whole export, the base case, the building's
// elements, the export problems and the host project file.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/diagnostics.hpp"
#include "core/errors.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {
namespace {

// The pair every shading list starts with: the openings and elements without a pattern.
constexpr std::string_view kSinPatron = "Sin patrón";
// The member of a host wall composition that names it.
constexpr std::string_view kNombreComposicion = "nombre";

// The positions of the envelope array.
constexpr std::size_t kCerramientos = 0;
constexpr std::size_t kHuecos = 1;
constexpr std::size_t kPuentesTermicos = 2;
constexpr std::size_t kZonas = 3;

core::List& erroresDe(const Proyecto& proyecto) {
  Value errores = proyecto.value(Proyecto::erroresExportacion);
  if (!errores.isList())
    throw core::InternalError("Proyecto::erroresExportacion holds " + core::toRepr(errores) + ", not a list");
  return errores.list();
}

// Lists a record that failed its check; a record met again in the same export (an opening the
// lighting's daylight also asked for, say) stands once.
void anotarError(const Proyecto& proyecto, RegistroModelo& registro) {
  core::List& errores = erroresDe(proyecto);
  const Value v(&registro);
  if (std::find(errores.begin(), errores.end(), v) == errores.end()) errores.push_back(v);
}

// Lists an element written as one of another class, once per export.
void anotarAviso(Proyecto& proyecto, Cerramiento& elemento) {
  Value avisos = proyecto.value(Proyecto::avisosExportacion);
  if (!avisos.isList())
    throw core::InternalError("Proyecto::avisosExportacion holds " + core::toRepr(avisos) + ", not a list");
  const Value v(&elemento);
  if (std::find(avisos.list().begin(), avisos.list().end(), v) == avisos.list().end()) avisos.list().push_back(v);
}

// Which records of the project's envelope lists an export leaves out, and why: a record that
// fails its check or that an earlier step of the export left out (one whose row could not be
// written), and one that names a record left out (through any of its links), which the saved file
// could not read back (an opening or a bridge without its element) or would read back otherwise
// (an element without its zone or shading pattern). Each answer is kept: a record's check runs once
// however many name it.
class Descartes {
 public:
  explicit Descartes(const Proyecto& proyecto) {
    anade(proyecto, Proyecto::zonas);
    anade(proyecto, Proyecto::patronesSombra);
    anade(proyecto, Proyecto::cerramientos);
    anade(proyecto, Proyecto::huecos);
    anade(proyecto, Proyecto::puentesTermicos);
    for (const Value& v : erroresDe(proyecto)) {
      Model* r = v.recordAs<Model>();
      if (auto it = motivos_.find(r); it != motivos_.end()) it->second = {.calculado = true, .motivo = r};
    }
  }

  // The record itself when it fails its check, the left-out record it names when it names one,
  // null when it is written.
  Model* motivo(Model& registro) {
    const auto it = motivos_.find(&registro);
    if (it == motivos_.end()) return registro.esCorrecto() ? nullptr : &registro;
    if (it->second.calculado) return it->second.motivo;
    // A link that came back to a record under way (a damaged file's zone its own root) leaves it
    // to its own check.
    it->second.calculado = true;
    it->second.motivo = registro.esCorrecto() ? nullptr : &registro;
    if (it->second.motivo) return it->second.motivo;
    for (const orm::ClassInfo::VisibleLink& enlace : registro.cls().visibleLinks()) {
      Model* padre = registro.parent(enlace.name);
      if (!padre || !motivos_.contains(padre) || !motivo(*padre)) continue;
      motivos_.find(&registro)->second.motivo = padre;
      break;
    }
    return motivos_.find(&registro)->second.motivo;
  }

 private:
  struct Motivo {
    bool calculado = false;
    Model* motivo = nullptr;
  };

  template <class T>
  void anade(const Proyecto& proyecto, const Proyecto::H::Related<T>& lista) {
    if (!proyecto.holds(lista)) return;
    for (Model* r : proyecto.related(lista)) motivos_.emplace(r, Motivo{});
  }

  std::unordered_map<const Model*, Motivo> motivos_;
};

// The one export loop of the building's elements: each record of the project's related list, in
// its order, is written by `escribir` into a new list unless the export leaves it out (see
// Descartes) or writing it fails with the user's data at fault, either of which lists it in the
// export problems. The new list is handed back whole, for the
// caller to store in one step.
template <class T, class Escribir>
Value exportarValidados(Proyecto& proyecto, const Proyecto::H::Related<T>& lista, Escribir&& escribir) {
  Value nuevas = Value::makeList();
  if (!proyecto.holds(lista)) return nuevas;
  Descartes descartes(proyecto);
  for (T* registro : proyecto.related(lista)) {
    core::List& motivos = proyecto.value(Proyecto::motivosExportacion).list();
    if (Model* motivo = descartes.motivo(*registro)) {
      anotarError(proyecto, *registro);
      if (motivo != registro) anotaMotivoExportacion(motivos, Value(registro), Value(motivo), Value());
      continue;
    }
    // A row that cannot be written from the user's data (the default tables of a building code the
    // host does not know) leaves its record out, and the rest are still written.
    try {
      nuevas.list().push_back(escribir(*registro));
    } catch (const core::UserDataError& e) {
      anotarError(proyecto, *registro);
      anotaMotivoExportacion(motivos, Value(registro), Value(), Value(std::string(e.what())));
    }
  }
  return nuevas;
}

// Puts a new list at one position of the host envelope array.
void guardarEnEnvolvente(Tarvo& t, std::size_t posicion, Value nuevas) {
  Value envolvente = t.miembro(Tarvo::datosEnvolvente);
  if (!envolvente.isList() || envolvente.list().size() <= posicion)
    throw core::FileError("La envolvente del proyecto de Tarvo no tiene la posición " + std::to_string(posicion),
                          std::string(Tarvo::datosEnvolvente.name()));
  envolvente.list()[posicion] = std::move(nuevas);
}

// What the re-initialisation of the host arrays would lose and no export step writes again: the
// file the arrays belong to, the host's glazing and frame library, whether the building is an
// existing one (the model holds no record of it), and the wall compositions (a composition is
// written again only by the layered elements that use it).
struct Conservado {
  Value filename, libreriaVidriosMarcos, esEdificioExistente, composiciones, nombresSistemas;

  explicit Conservado(const Tarvo& t)
      : filename(t.miembro(Tarvo::filename)),
        libreriaVidriosMarcos(t.miembro(Tarvo::libreriaVidriosMarcos)),
        esEdificioExistente(t.miembro(Tarvo::esEdificioExistente)),
        composiciones(t.miembro(Tarvo::listadoComposicionesCerramientos)),
        nombresSistemas(t.miembro(Tarvo::listadoNombresSistemasConstrutivos)) {}

  void antesDelCasoBase(Tarvo& t) const {
    t.set(Tarvo::filename, filename);
    t.set(Tarvo::libreriaVidriosMarcos, libreriaVidriosMarcos);
    t.set(Tarvo::esEdificioExistente, esEdificioExistente);
  }

  // The compositions the export wrote take the places of the earlier ones of their names; the
  // earlier ones no element wrote again stay where they were; the new ones follow. The names
  // likewise.
  void trasElCasoBase(Tarvo& t) const {
    const Value escritas = t.miembro(Tarvo::listadoComposicionesCerramientos);
    const Value nombresEscritos = t.miembro(Tarvo::listadoNombresSistemasConstrutivos);
    if (!composiciones.isList() || !escritas.isList() || !nombresSistemas.isList() || !nombresEscritos.isList())
      throw core::FileError("Las composiciones de cerramientos del proyecto de Tarvo no son una lista",
                            std::string(Tarvo::listadoComposicionesCerramientos.name()));
    t.set(Tarvo::listadoComposicionesCerramientos,
          fundir(composiciones.list(), escritas.list(), [](const Value& c) { return nombreComposicion(c); }));
    t.set(Tarvo::listadoNombresSistemasConstrutivos,
          fundir(nombresSistemas.list(), nombresEscritos.list(), [](const Value& n) { return n; }));
  }

 private:
  static Value nombreComposicion(const Value& c) {
    return c.isObject() && c.object().has(kNombreComposicion) ? c.object().get(kNombreComposicion) : Value();
  }

  template <class Nombre>
  static Value fundir(const core::List& anteriores, const core::List& escritas, Nombre nombre) {
    auto mismo = [&](const Value& a, const Value& b) {
      const Value na = nombre(a), nb = nombre(b);
      return !na.isNull() && !nb.isNull() && bbdd::mismoNombre(na, nb);
    };
    core::List fusion;
    std::vector<bool> puesta(escritas.size(), false);
    for (const Value& anterior : anteriores) {
      const auto escrita = std::find_if(escritas.begin(), escritas.end(), [&](const Value& e) { return mismo(anterior, e); });
      if (escrita == escritas.end()) {
        fusion.push_back(anterior);
        continue;
      }
      puesta[static_cast<std::size_t>(escrita - escritas.begin())] = true;
      fusion.push_back(*escrita);
    }
    for (std::size_t i = 0; i < escritas.size(); ++i)
      if (!puesta[i]) fusion.push_back(escritas[i]);
    return Value::makeList(std::move(fusion));
  }
};

}  // namespace

// --- the whole export ---

void Proyecto::exportarAAplicacionTarvo() {
  Tarvo& t = tarvo();
  const Conservado conservado(t);
  t.inicializar();
  conservado.antesDelCasoBase(t);
  set(Proyecto::erroresExportacion, Value::makeList());
  set(Proyecto::avisosExportacion, Value::makeList());
  set(Proyecto::motivosExportacion, Value::makeList());
  exportarAAplicacionTarvoCasoBase();
  conservado.trasElCasoBase(t);
  exportarAAplicacionTarvoConjuntosMM();
  exportarAAplicacionTarvoAnalisisEconomico();
  exportarAAplicacionTarvoDatosInforme();
  exportarAAplicacionTarvoInformacionExtra();
}

void Proyecto::exportarAAplicacionTarvoCasoBase() {
  // The project's own fields only: its records are checked by their own steps.
  if (!getDiccErrores().empty()) anotarError(*this, *this);
  exportarAAplicacionDatosAdmin();
  exportarAAplicacionTarvoDatosGenerales();
  exportarAAplicacionTarvoPatronesSombra();
  exportarAAplicacionTarvoCerramientos();
  exportarAAplicacionTarvoHuecos();
  exportarAAplicacionTarvoPuentesTermicos();
  exportarAAplicacionTarvoZonas();
  exportarAAplicacionTarvoInstalaciones();
}

void Proyecto::saveArchivoTarvo(const std::filesystem::path& rutaArchivo) {
  exportarAAplicacionTarvo();
  tarvo().saveTarvo(rutaArchivo);
}

std::vector<ErrorExportacion> Proyecto::getErroresExportacion() const {
  const Value motivos = value(Proyecto::motivosExportacion);
  std::vector<ErrorExportacion> errores;
  for (RegistroModelo* registro : related(Proyecto::erroresExportacion)) {
    ErrorExportacion e{&registro->cls(), registro, registro->getDiccErrores()};
    for (const Value& m : motivos.isList() ? motivos.list() : core::List{}) {
      if (!m.isList() || m.list().size() != 3 || !(m.list()[0] == Value(registro))) continue;
      e.dependeDe = m.list()[1].recordAs<RegistroModelo>();
      if (m.list()[2].isText()) e.motivo = m.list()[2].text();
      break;
    }
    errores.push_back(std::move(e));
  }
  return errores;
}

std::vector<AvisoExportacion> Proyecto::getAvisosExportacion() const {
  std::vector<AvisoExportacion> avisos;
  for (Cerramiento* elemento : related(Proyecto::avisosExportacion))
    if (auto aviso = elemento->avisoExportacionTarvo()) avisos.push_back({&elemento->cls(), elemento, std::move(*aviso)});
  return avisos;
}

bool Proyecto::tieneConjuntos() const { return holds(Proyecto::conjuntos); }

// --- the building's elements ---

void Proyecto::exportarAAplicacionTarvoPatronesSombra() {
  Tarvo& t = tarvo();
  const Value sinPatron = filas::haciaTarvo(Value(kSinPatron));
  Value pares = Value::makeList({Value::makeTuple({sinPatron, sinPatron})});
  Value sombras = exportarValidados(*this, Proyecto::patronesSombra, [&](const PatronSombra& patron) {
    Value fila = patron.exportarAAplicacionTarvo();
    const Value nombre = filas::haciaTarvo(patron.value(PatronSombra::nombre));
    pares.list().push_back(Value::makeTuple({nombre, nombre}));
    return fila;
  });
  t.set(Tarvo::datosSombras, std::move(sombras));
  t.set(Tarvo::nuevoListadoSombras, std::move(pares));
}

void Proyecto::exportarAAplicacionTarvoCerramientos() {
  Value filas = exportarValidados(*this, Proyecto::cerramientos, [&](Cerramiento& c) {
    Value fila = c.exportarAAplicacionTarvo();
    if (c.avisoExportacionTarvo()) anotarAviso(*this, c);
    return fila;
  });
  guardarEnEnvolvente(tarvo(), kCerramientos, std::move(filas));
}

Value Proyecto::getArrayAplicacionTarvoHuecos() {
  ExportacionHuecos exportacion;
  Value objetos = exportarValidados(*this, Proyecto::huecos,
                                    [&](Hueco& h) { return Value(h.exportarAAplicacionTarvo(&exportacion)); });
  // A protection left out for its data is no record of the project's lists: it is told apart.
  for (const std::string& problema : exportacion.problemas) core::reportDiagnostic(problema);
  return objetos;
}

void Proyecto::exportarAAplicacionTarvoHuecos() { guardarEnEnvolvente(tarvo(), kHuecos, getArrayAplicacionTarvoHuecos()); }

void Proyecto::exportarAAplicacionTarvoPuentesTermicos() {
  Value filas = exportarValidados(*this, Proyecto::puentesTermicos,
                                  [](const PuenteTermico& p) { return p.exportarAAplicacionTarvo(); });
  guardarEnEnvolvente(tarvo(), kPuentesTermicos, std::move(filas));
}

void Proyecto::exportarAAplicacionTarvoZonas() {
  Value zonas = exportarValidados(*this, Proyecto::zonas, [](const Zona& z) { return Value(z.exportarAAplicacionTarvo()); });
  guardarEnEnvolvente(tarvo(), kZonas, std::move(zonas));
}

void Proyecto::exportarAAplicacionTarvoInstalaciones() {
  tarvo().set(Tarvo::datosInstalaciones, getArrayAplicacionTarvoInstalaciones());
}

}  // namespace model
