// A host project file from a JSON description of a large tertiary building: the description's
// spaces, opaque elements, openings and lighting added to a blank large-tertiary host project.
#include "model/intercambio/proyecto_desde_json.hpp"

#include <array>
#include <cctype>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/json.hpp"
#include "core/lectura.hpp"
#include "core/numtext.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "orm/snapshot.hpp"

namespace model {

namespace {

using core::Value;
using C = Cerramiento;

// An entry of one of the description's lists, with its JSON pointer for the messages.
struct Entrada {
  const core::Dict& claves;
  std::string puntero;

  const Value& clave(std::string_view nombre) const {
    const Value k{std::string(nombre)};
    if (!claves.contains(k))
      throw core::FileError("Falta la clave «" + std::string(nombre) + "» en la descripción del edificio", puntero);
    return claves.at(k);
  }

  std::string texto(std::string_view nombre) const {
    const Value& v = clave(nombre);
    if (!v.isText())
      throw core::FileError(
          "La clave «" + std::string(nombre) + "» de la descripción del edificio no es un texto: " + core::dumpJson(v),
          puntero + "/" + std::string(nombre));
    return v.text();
  }

  // A JSON number, or a text spelling one with a decimal point ("0.35"); a flag is no number.
  double real(std::string_view nombre) const {
    const Value& v = clave(nombre);
    if (v.isNumber() && !v.isBool()) return v.asReal();
    if (v.isText())
      if (const auto x = core::num::parseReal(v.text())) return *x;
    throw core::FileError(
        "La clave «" + std::string(nombre) + "» de la descripción del edificio no es un número: " + core::dumpJson(v),
        puntero + "/" + std::string(nombre));
  }

  // An exterior facade's orientation, one of the eight the description allows: another one would
  // stop the export later, far from the entry that gives it.
  std::string orientacion() const {
    static constexpr std::string_view kOrientaciones[] = {"Norte", "Sur", "Este", "Oeste", "SO", "SE", "NO", "NE"};
    const std::string o = texto("orientacion");
    for (std::string_view valida : kOrientaciones)
      if (o == valida) return o;
    throw core::FileError(
        "La orientación «" + o +
            "» de la descripción del edificio no es ninguna de Norte, Sur, Este, Oeste, SO, SE, NO y NE",
        puntero + "/orientacion");
  }

  // A value the description gives as a number: a JSON number only.
  double numero(std::string_view nombre) const {
    const Value& v = clave(nombre);
    if (!v.isNumber() || v.isBool())
      throw core::FileError(
          "La clave «" + std::string(nombre) + "» de la descripción del edificio no es un número: " + core::dumpJson(v),
          puntero + "/" + std::string(nombre));
    return v.asReal();
  }
};

// The entries of one of the nine top-level lists, each an object.
std::vector<Entrada> entradas(const Value& descripcion, std::string_view lista) {
  const std::string puntero = "/" + std::string(lista);
  const core::Dict& raiz = descripcion.dict();
  const Value k{std::string(lista)};
  if (!raiz.contains(k))
    throw core::FileError("Falta la lista «" + std::string(lista) + "» en la descripción del edificio", puntero);
  const Value& v = raiz.at(k);
  if (!v.isList())
    throw core::FileError("«" + std::string(lista) + "» de la descripción del edificio no es una lista", puntero);
  std::vector<Entrada> out;
  for (std::size_t i = 0; i < v.list().size(); ++i) {
    const Value& e = v.list()[i];
    const std::string donde = puntero + "/" + std::to_string(i);
    if (!e.isDict())
      throw core::FileError(
          "Una entrada de «" + std::string(lista) + "» de la descripción del edificio no es un objeto", donde);
    out.push_back({e.dict(), donde});
  }
  return out;
}

// The one record of the project's list whose name is `nombre` (host byte texts compared as the
// characters they stand for); null when none is, UserDataError when several are.
template <class T, class H>
T* unicoDeNombre(const std::vector<T*>& registros, const H& handleNombre, const std::string& nombre,
                 std::string_view queEs) {
  T* hallado = nullptr;
  std::size_t n = 0;
  for (T* r : registros) {
    if (!core::mismoValorHost(r->value(handleNombre), Value(nombre))) continue;
    hallado = r;
    ++n;
  }
  if (n > 1)
    throw core::UserDataError("Se han encontrado múltiples objetos: el proyecto tiene " + std::to_string(n) + " " +
                              std::string(queEs) + " de nombre «" + nombre + "»");
  return hallado;
}

std::vector<Zona*> zonasDe(const Proyecto& p) {
  std::vector<Zona*> out;
  for (Zona* z : p.related(Proyecto::zonas)) out.push_back(z);
  return out;
}

std::vector<Cerramiento*> cerramientosDe(const Proyecto& p) {
  std::vector<Cerramiento*> out;
  for (Cerramiento* c : p.related(Proyecto::cerramientos)) out.push_back(c);
  return out;
}

// The opaque lists of the description, in the order they are made, with the class each entry
// becomes and what the class takes of its own: the orientation of a facade, the depth (0) of a
// floor on the ground. The default-mode kinds take their U and mass from their own rules (and a
// wall against the ground has no depth): the entry's values are read and checked, but they have
// no field to go to.
struct ListaOpaca {
  std::string_view clave;
  // A new element of the list's class.
  Cerramiento* (*crea)();
  bool conOrientacion;
  bool modoPorDefecto;
  bool conProfundidad;
};

template <class T>
Cerramiento* crea() {
  return orm::make<T>();
}

const ListaOpaca kListasOpacas[] = {
    {"fachadasExteriores", &crea<FachadaExteriorConocida>, true, false, false},
    {"cubiertasExteriores", &crea<CubiertaExteriorConocida>, false, false, false},
    {"suelosExteriores", &crea<SueloExteriorConocida>, false, false, false},
    {"suelosTerreno", &crea<SueloTerrenoDefecto>, false, true, true},
    {"fachadasTerreno", &crea<FachadaTerrenoDefecto>, false, true, false},
    {"particionesInterioresSuelos", &crea<ParticionHorizontalInferiorConocida>, false, false, false},
};

// A lighting entry with everything it needs found and worked out, before anything is made.
struct IluminacionDescrita {
  std::string espacio;
  Zona* zona;
  double superficie;
  double potenciaInstalada;
  double iluminancia;
};

// Deletes every installation of the project's list: the generators through the removal by services
// (each combination of the three services asked once, so every generator serves exactly one of
// them), then the rest; deleting takes each out of the project's and its zone's lists.
void eliminaLasInstalaciones(Proyecto& p) {
  for (int servicios = 0; servicios < 8; ++servicios)
    p.eliminaTodasLasInstalacionesQueCubrenLosServicios(servicios & 1, servicios & 2, servicios & 4);
  std::vector<Instalacion*> resto;
  for (Instalacion* i : p.related(Proyecto::instalaciones)) resto.push_back(i);
  for (auto it = resto.rbegin(); it != resto.rend(); ++it) (*it)->delete_();
}

std::string leerArchivo(const std::filesystem::path& ruta) {
  std::error_code error;
  std::string texto = core::leeArchivo(ruta, error);
  if (error)
    throw core::IoError("No se puede leer la descripción del edificio «" + core::escapeInvalidUtf8(ruta.string()) +
                        "»: " + core::motivoSistema(error));
  return texto;
}

}  // namespace

ProyectoDesdeJson proyectoDesdeDescripcionJson(const core::Value& descripcion,
                                               const std::filesystem::path& rutaCasoEnBlanco) {
  if (!descripcion.isDict()) throw core::FileError("La descripción del edificio no es un objeto JSON", "");
  // Every list is read before the blank file: a description of another shape changes nothing.
  const std::vector<Entrada> espacios = entradas(descripcion, "espacios");
  std::vector<std::vector<Entrada>> opacos;
  for (const ListaOpaca& l : kListasOpacas) opacos.push_back(entradas(descripcion, l.clave));
  const std::vector<Entrada> huecos = entradas(descripcion, "huecos");
  const std::vector<Entrada> iluminacion = entradas(descripcion, "iluminacion");

  ProyectoDesdeJson hecho;
  auto* p = orm::make<Proyecto>();
  hecho.proyecto = p;
  p->importarDeArchivoTarvo(rutaCasoEnBlanco);
  std::vector<std::string>& avisos = hecho.avisos;

  orm::allOrNothing(*p, [&] {
    double superficie = 0.0;
    for (const Entrada& e : espacios) superficie += e.real("superficie");
    p->set(Proyecto::superficie, superficie);
    for (const Entrada& e : espacios) {
      auto* z = orm::make<Zona>();
      z->set(Zona::proyecto, p);
      z->set(Zona::nombre, e.texto("nombre"));
      z->set(Zona::superficie, e.real("superficie"));
    }

    // Zones are all made first: an element may name any space of the description.
    for (std::size_t k = 0; k < std::size(kListasOpacas); ++k) {
      const ListaOpaca& l = kListasOpacas[k];
      for (const Entrada& e : opacos[k]) {
        Cerramiento* c = l.crea();
        const std::string nombre = e.texto("nombre");
        const std::string espacio = e.texto("espacio");
        c->set(C::proyecto, p);
        c->set(C::nombre, nombre);
        c->set(C::superficie, e.numero("superficie"));
        if (Zona* z = unicoDeNombre(zonasDe(*p), Zona::nombre, espacio, "espacios"))
          c->set(C::zona, z);
        else
          avisos.push_back("El cerramiento «" + nombre + "» nombra el espacio «" + espacio +
                           "», que el proyecto no tiene: queda sin espacio");
        if (l.conOrientacion) c->set(C::orientacion, e.orientacion());
        const double U = e.real("transmitanciaTermica");
        const double masa = e.numero("masa");
        if (!l.modoPorDefecto) {
          c->set(C::uConocida, U);
          c->set(C::masaM2Conocida, masa);
        }
        if (l.conProfundidad) c->set(C::profundidad, 0.0);
      }
    }

    for (const Entrada& e : huecos) {
      using H = Hueco;
      const std::string nombre = e.texto("nombre");
      const std::string cerramiento = e.texto("cerramiento");
      const double superficieHueco = e.numero("superficie");
      // An opening belongs to its element: one whose element is not in the project is reported and
      // not made (the export could not write it, and stops on it).
      Cerramiento* c = unicoDeNombre(cerramientosDe(*p), C::nombre, cerramiento, "cerramientos");
      if (!c) {
        for (std::string_view k : {"transmitanciaTermica", "factorSolar", "transmitanciaTermicaMarco", "altura",
                                   "anchura", "porcentajeMarco", "retranqueo"})
          e.real(k);
        avisos.push_back("El hueco «" + nombre + "» nombra el cerramiento «" + cerramiento +
                         "», que el proyecto no tiene: no se crea");
        continue;
      }
      auto* h = orm::make<HuecoConocido>();
      h->set(H::proyecto, p);
      h->set(H::nombre, nombre);
      h->set(H::superficie, superficieHueco);
      h->set(H::cerramiento, c);
      h->set(H::UvidrioConocido, e.real("transmitanciaTermica"));
      h->set(H::GvidrioConocido, e.real("factorSolar"));
      h->set(H::UmarcoConocido, e.real("transmitanciaTermicaMarco"));
      h->set(H::altura, e.real("altura"));
      h->set(H::longitud, e.real("anchura"));
      h->set(H::porcMarco, e.real("porcentajeMarco"));
      // Every opening gets its reveal, a depth of 0 included.
      using R = Proteccion;
      auto* r = orm::make<Retranqueo>();
      r->set(R::hueco, static_cast<Hueco*>(h));
      r->set(R::altura, h->value(H::altura));
      r->set(R::anchura, h->value(H::longitud));
      r->set(R::profundidad, e.real("retranqueo"));
    }

    // The lighting is worked out whole before the blank file's installations go, so that a lighting
    // entry that cannot be made leaves them as they were.
    std::vector<IluminacionDescrita> luces;
    for (const Entrada& e : iluminacion) {
      const std::string espacio = e.texto("espacio");
      Zona* z = unicoDeNombre(zonasDe(*p), Zona::nombre, espacio, "espacios");
      if (!z)
        throw core::UserDataError("La iluminación del espacio «" + espacio +
                                  "» no puede hacerse: el proyecto no tiene ese espacio");
      const double potencia = e.numero("potencia");
      const double veei = e.numero("veeiObjeto");
      if (veei == 0.0)
        throw core::UserDataError("La iluminación del espacio «" + espacio +
                                  "» tiene un valor de eficiencia energética (VEEI) de 0");
      const double area = z->at(Zona::superficie);
      luces.push_back({espacio, z, area, potencia * area, potencia / veei * 100.0});
    }
    eliminaLasInstalaciones(*p);
    for (const IluminacionDescrita& l : luces) {
      using I = Iluminacion;
      auto* i = orm::make<IluminacionConocida>();
      i->set(Instalacion::nombre, "Iluminacion: " + l.espacio);
      i->set(Instalacion::zona, l.zona);
      i->set(Instalacion::proyecto, p);
      i->set(I::potenciaInstalada, l.potenciaInstalada);
      i->set(I::iluminanciaMediaHorizontal, l.iluminancia);
      i->set(I::superficie, l.superficie);
      i->set(I::superficieConControlIluminacion, l.superficie);
      i->set(I::esZonaRepresentacion, false);
      i->set(I::actividad, "Administrativo en general");
      i->set(I::controlDeLaIluminacion, true);
    }
    p->set(Proyecto::programa, Programa::GranTerciario);
  });
  return hecho;
}

std::vector<std::string> creaUnTarvoDesdeUnJson(const std::filesystem::path& ficheroJson,
                                                const std::filesystem::path& rutaCasoEnBlanco,
                                                const std::filesystem::path& rutaArchivoSalida) {
  const std::string texto = leerArchivo(ficheroJson);
  const std::string descrita = "La descripción del edificio «" + core::escapeInvalidUtf8(ficheroJson.string()) + "»";
  Value descripcion;
  // The reader's own words are a technician's: the user is told where the text stops being JSON.
  try {
    descripcion = core::parseJson(texto);
  } catch (const core::FileError& e) {
    throw core::FileError(descrita + " no es un texto JSON válido", e.where());
  } catch (const core::Error&) {
    throw core::FileError(descrita + " no es un texto JSON válido");
  }
  if (!descripcion.isDict()) throw core::FileError(descrita + " no es un objeto JSON");
  ProyectoDesdeJson hecho = proyectoDesdeDescripcionJson(descripcion, rutaCasoEnBlanco);
  // Written once, when everything is made: the file is renamed into place whole.
  hecho.proyecto->saveArchivoTarvo(rutaArchivoSalida);
  std::vector<std::string> avisos = std::move(hecho.avisos);
  // What the export found wrong: a zone, element, opening or installation so listed is not in the
  // file; the project and its data records are written all the same.
  // Each record is named as the user reads it, never by its class.
  for (const ErrorExportacion& e : hecho.proyecto->getErroresExportacion()) {
    const std::string que = e.registro->nombreParaElUsuario().texto();
    // The families' nouns begin with a lower-case ASCII letter.
    const std::string Que = static_cast<char>(std::toupper(static_cast<unsigned char>(que.front()))) + que.substr(1);
    std::vector<std::string> frases;
    if (e.dependeDe)
      frases.push_back(Que + " no se guarda: depende de " + e.dependeDe->nombreParaElUsuario().texto() +
                       ", que no se guarda");
    if (!e.motivo.empty()) frases.push_back(Que + " no se puede escribir: " + e.motivo);
    if (frases.empty() || !e.errores.empty()) {
      std::string revise = "Revise " + que + ":";
      for (std::string m : e.registro->getListaErrores()) {
        while (!m.empty() && m.back() == ' ') m.pop_back();
        revise += " " + m;
      }
      frases.push_back(std::move(revise));
    }
    std::string linea;
    for (const std::string& f : frases) linea += (linea.empty() ? "" : ". ") + f;
    avisos.push_back(std::move(linea));
  }
  return avisos;
}

}  // namespace model
