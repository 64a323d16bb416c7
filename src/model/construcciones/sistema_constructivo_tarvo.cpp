// The layered construction at the head of its layers and as the host's wall composition, both ways.
#include <algorithm>
#include <array>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/host.hpp"

namespace model {

namespace {

// The members of a host composition this side reads and writes.
constexpr const char* kNombre = "nombre";
constexpr const char* kTransmitancia = "transmitancia";
constexpr const char* kPeso = "peso";
constexpr const char* kMateriales = "materiales";

std::string nombreDeComposicion(const Value& nombre) {
  return nombre.isNull() ? std::string() : core::hostText(nombre);
}

// A host list the export completes; the project's host object always holds both.
core::List& listaDeTarvo(const Tarvo& tarvo, const Tarvo::H::Any& h) {
  Value v = tarvo.value(h);
  if (!v.isList()) throw core::InternalError("Tarvo::" + std::string(h.name()) + " holds " + core::toRepr(v));
  return v.list();
}

const core::HostObject* composicionDeNombre(const core::List& composiciones, const Value& nombre) {
  for (const Value& c : composiciones)
    if (c.isObject() && c.object().has(kNombre) && bbdd::mismoNombre(c.object().get(kNombre), nombre))
      return &c.object();
  return nullptr;
}

bool mismaComposicion(const core::HostObject& c, double u, double peso, const Value& materiales) {
  auto igual = [&](const char* miembro, const Value& v) { return c.has(miembro) && c.get(miembro) == v; };
  return igual(kTransmitancia, Value(u)) && igual(kPeso, Value(peso)) && igual(kMateriales, materiales);
}

// A composition's name as the host keeps it: cp1252 bytes.
Value nombreLeido(const core::HostObject& composicion) {
  if (!composicion.has(kNombre))
    throw core::FileError("Una composición de cerramiento del proyecto de Tarvo no tiene nombre");
  const Value v = composicion.get(kNombre);
  if (v.isText()) return v;
  if (!v.isBytes())
    throw core::FileError("El nombre de una composición de cerramiento del proyecto de Tarvo debe ser un texto y es " +
                          core::toRepr(v));
  try {
    return Value(core::decodeCp1252(v.bytesData(), core::OnError::Strict));
  } catch (const core::ValueError& e) {
    throw core::FileError(std::string("El nombre de una composición de cerramiento del proyecto de Tarvo no se puede "
                                      "leer en cp1252: ") +
                          e.what());
  }
}

}  // namespace

void SistemaConstructivo::incorporaMaterialPorElPrincipio(Model* material) {
  if (!material)
    throw core::InternalError("SistemaConstructivo::incorporaMaterialPorElPrincipio called without a material");
  const Value espesor = material->value(Material::espesor);
  for (std::size_t k = SistemaConstructivo::materialesCapa.size() - 1; k > 0; --k) {
    set(*SistemaConstructivo::materialesCapa[k], value(*SistemaConstructivo::materialesCapa[k - 1]));
    set(*SistemaConstructivo::espesoresMaterial[k], value(*SistemaConstructivo::espesoresMaterial[k - 1]));
  }
  set(*SistemaConstructivo::materialesCapa[0], Value(material));
  set(*SistemaConstructivo::espesoresMaterial[0], espesor);
}

Value SistemaConstructivo::exportarAAplicacionTarvoMateriales() const {
  Value filas = Value::makeList();
  for (std::size_t k = 0; k < SistemaConstructivo::materialesCapa.size(); ++k) {
    const Material* material = materialDeCapa(k);
    if (!material) continue;
    Value fila = material->exportarAAplicacionTarvo();
    // The layer's own thickness, not the material's default one.
    fila.list()[bbdd::kEspesorFilaTarvo] = value(*SistemaConstructivo::espesoresMaterial[k]);
    filas.list().push_back(std::move(fila));
  }
  return filas;
}

Value SistemaConstructivo::nombreComposicion() const {
  const Value nombre = value(SistemaConstructivo::nombre);
  try {
    // Both ends are ours: the name goes and comes back in cp1252, the host's code page.
    if (nombre.isBytes()) {
      core::decodeCp1252(nombre.bytesData(), core::OnError::Strict);
      return nombre;
    }
    return Value::bytes(core::encodeCp1252(at(SistemaConstructivo::nombre), core::OnError::Strict));
  } catch (const core::ValueError&) {
    throw core::ValueError("El dato «" + label(SistemaConstructivo::nombre) + "» del sistema constructivo «" +
                           nombreDeComposicion(nombre) + "» tiene caracteres que Tarvo no puede guardar");
  }
}

void SistemaConstructivo::exportarAAplicacionTarvo() const {
  // Everything the composition needs is computed before either host list changes: a construction
  // that cannot be written leaves no name without its composition.
  const Value nombre = nombreComposicion();
  const double u = U();
  const double peso = masaM2();
  const Value materiales = exportarAAplicacionTarvoMateriales();
  const Proyecto& proyecto = at(SistemaConstructivo::proyecto);
  core::List& nombres = listaDeTarvo(proyecto.tarvo(), Tarvo::listadoNombresSistemasConstrutivos);
  core::List& composiciones = listaDeTarvo(proyecto.tarvo(), Tarvo::listadoComposicionesCerramientos);

  const core::HostObject* existente = composicionDeNombre(composiciones, nombre);
  Value nueva;
  if (!existente) {
    nueva = Value(tarvo::host().composicionCerramiento(nombre, u, peso, materiales));
  } else if (!mismaComposicion(*existente, u, peso, materiales)) {
    // The host keeps one composition per name: a different construction under a name already
    // written cannot reach it, and is reported instead of being lost in silence.
    Value errores = proyecto.value(Proyecto::erroresExportacion);
    if (!errores.isList())
      throw core::InternalError("Proyecto::erroresExportacion holds " + core::toRepr(errores) + ", not a list");
    // The list holds the record itself, which stays unchanged.
    const Value registro(const_cast<SistemaConstructivo*>(this));
    if (std::find(errores.list().begin(), errores.list().end(), registro) == errores.list().end())
      errores.list().push_back(registro);
  }
  if (std::none_of(nombres.begin(), nombres.end(), [&](const Value& n) { return bbdd::mismoNombre(n, nombre); }))
    nombres.push_back(nombre);
  if (!nueva.isNull()) composiciones.push_back(std::move(nueva));
}

void SistemaConstructivo::importarDeTarvo(std::vector<std::string>& avisos, const Value& datosOriginalTarvo) {
  const bool dada = !datosOriginalTarvo.isNull() && !(datosOriginalTarvo.isList() && datosOriginalTarvo.list().empty());
  const Value composicion = dada ? datosOriginalTarvo : value(SistemaConstructivo::datosOriginalTarvo);
  if (composicion.isNull())
    throw core::InternalError(
        "SistemaConstructivo::importarDeTarvo called without a host composition on a "
        "construction that has none");
  if (!composicion.isObject())
    throw core::FileError("Una composición de cerramiento del proyecto de Tarvo debe ser un objeto y es " +
                          core::toRepr(composicion));
  const core::HostObject& c = composicion.object();

  // Every row is read before anything changes: a damaged composition leaves the construction as it
  // was and makes no record.
  const Value nombre = nombreLeido(c);
  const std::string donde = "composición de cerramiento «" + nombre.text() + "» del proyecto de Tarvo";
  if (!c.has(kMateriales)) throw core::FileError("Falta la lista de materiales", donde);
  const Value capasTarvo = c.get(kMateriales);
  if (!capasTarvo.isList() && !capasTarvo.isTuple())
    throw core::FileError("La lista de materiales debe ser una lista y es " + core::toRepr(capasTarvo), donde);
  const core::List& filasCapas = capasTarvo.items();
  const std::size_t leidas = std::min(filasCapas.size(), static_cast<std::size_t>(kCapasSistemaConstructivo));
  std::vector<bbdd::FilaMaterialTarvo> capas;
  for (std::size_t k = 0; k < leidas; ++k) {
    try {
      capas.push_back(bbdd::leerFilaMaterialTarvo(filasCapas[k]));
    } catch (const core::FileError& e) {
      throw core::FileError(e.what(), donde + ", capa " + std::to_string(k + 1));
    }
  }

  // Looking materials and groups up may still fail (several records alike): what the import made
  // is then removed and the construction put back as it was.
  filas::leerTodoONada(*this, [&] {
    set(SistemaConstructivo::datosOriginalTarvo, composicion);
    set(SistemaConstructivo::nombre, nombre);
    for (std::size_t k = 0; k < capas.size(); ++k) {
      const bbdd::FilaMaterialTarvo& f = capas[k];
      Model* grupo = bbdd::primerGrupo(f.grupo);
      Model* material = grupo ? bbdd::buscarMaterial(f, grupo) : nullptr;
      if (!material) {
        Material* nuevo = orm::make<Material>();
        nuevo->set(Material::datosOriginalTarvo, filasCapas[k]);
        bbdd::importarDeTarvo(*nuevo, Value());
        material = nuevo;
      }
      set(*SistemaConstructivo::materialesCapa[k], Value(material));
      set(*SistemaConstructivo::espesoresMaterial[k], f.espesor);
    }
    // A shorter composition read over a longer construction keeps none of its old layers.
    for (std::size_t k = capas.size(); k < SistemaConstructivo::materialesCapa.size(); ++k) {
      set(*SistemaConstructivo::materialesCapa[k], Value());
      set(*SistemaConstructivo::espesoresMaterial[k], Value());
    }
  });
  if (filasCapas.size() > leidas) avisos.push_back(avisoCapasDeMas(filasCapas.size()));
}

SistemaConstructivo* construirDesdeTarvo(const Value& composicion, Proyecto* proyecto,
                                         std::vector<std::string>& avisos) {
  auto* s = orm::make<SistemaConstructivo>();
  try {
    if (proyecto) s->set(SistemaConstructivo::proyecto, proyecto);
    s->importarDeTarvo(avisos, composicion);
  } catch (...) {
    s->delete_();
    throw;
  }
  return s;
}

}  // namespace model
