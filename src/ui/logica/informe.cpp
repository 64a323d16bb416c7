// The report command's data and outcomes.
#include "ui/logica/informe.hpp"

#include <spdlog/spdlog.h>

#include "addon/traduccion.hpp"
#include "core/errors.hpp"

namespace ui {

namespace {

// Climbs two `parent` steps from the near window. A null at any step carries through to `abuelo`,
// so the one test below covers a missing near window, parent or grandparent. `miembro` serves only
// for the error text.
tarvo::VentanaHost& lejana(tarvo::VentanaHost* cercana, std::string_view miembro) {
  tarvo::VentanaHost* padre = cercana == nullptr ? nullptr : cercana->parent();
  tarvo::VentanaHost* abuelo = padre == nullptr ? nullptr : padre->parent();
  if (abuelo == nullptr) {
    throw core::InternalError("VentanaHost::" + std::string(miembro) +
                              ": ni la ventana del host ni la que está dos pasos por encima lo ofrecen");
  }
  return *abuelo;
}

// `lee` must return something that tests false when the window does not offer the datum. The near
// window is asked first, and the far one is looked up only when that fails, so a near window that
// offers everything needs no parents.
template <class Lee>
auto deCercanaOLejana(tarvo::VentanaHost* cercana, std::string_view miembro, Lee lee) {
  if (cercana != nullptr) {
    if (auto v = lee(*cercana)) return v;
  }
  if (auto v = lee(lejana(cercana, miembro))) return v;
  throw core::InternalError("VentanaHost::" + std::string(miembro) + ": la ventana dos pasos por encima no lo ofrece");
}

}  // namespace

DatosInforme datosInforme(const addon::EstadoComplemento& estado, tarvo::VentanaHost* cercana) {
  DatosInforme d;
  d.objDatosEdificioOriginal = estado.objDatosEdificioOriginal;
  // The result is dereferenced without a test because deCercanaOLejana either returns one that
  // tested true or throws.
  d.datosAdministrativos = deCercanaOLejana(cercana, "panelDatosAdministrativos", [](tarvo::VentanaHost& v) {
                             return v.panelDatosAdministrativos();
                           })->cogerDatos();
  d.datosGenerales = deCercanaOLejana(cercana, "panelDatosGenerales", [](tarvo::VentanaHost& v) {
                       return v.panelDatosGenerales();
                     })->cogerDatos();
  d.filename = *deCercanaOLejana(cercana, "filename", [](tarvo::VentanaHost& v) { return v.filename(); });
  // These two are pointers into the state, not copies: the state must outlive the returned data,
  // and its lists must not be changed while the report is written.
  d.listadoConjuntosMM = &estado.listadoConjuntosMM;
  d.datosEconomicosPreciosEnergia = &estado.datosEconomicosPreciosEnergia;
  return d;
}

DesenlaceInforme generarInforme(const DatosInforme& datos, GeneraInforme& escritor) {
  using R = DesenlaceInforme::Registro;
  // A null list is treated like an empty one.
  if (datos.listadoConjuntosMM == nullptr || datos.listadoConjuntosMM->empty())
    return {.aviso = std::string(kSinConjuntosInforme)};
  try {
    escritor.generar(datos);
    return {};
  } catch (const FuenteAusente& e) {
    // Handlers are tried from top to bottom, so the two report failures must stay above the
    // general ones; a base class placed first would take them and show the general notice instead
    // of their own text.
    return {.aviso = e.what(), .avisoTraducido = true, .registro = R::InformacionDespues, .causa = e.what()};
  } catch (const BorradoInformeCertificacion& e) {
    return {.aviso = e.what(),
            .avisoTraducido = true,
            .detalle = e.detalle(),
            .registro = R::InformacionDespues,
            .causa = e.detalle().empty() ? std::string(e.what()) : e.detalle()};
  } catch (const core::Error& e) {
    // Only these two kinds show their message to the user; for other kinds the text goes just to
    // the log through `causa`.
    const bool nombraArchivo = e.kind() == core::ErrorKind::Io || e.kind() == core::ErrorKind::File;
    return {.aviso = std::string(kErrorInforme),
            .detalle = nombraArchivo ? addon::traducir(e.mensaje()) : std::string(),
            .registro = R::AvisoAntes,
            .causa = e.what()};
  } catch (const std::exception& e) {
    return {.aviso = std::string(kErrorInforme), .registro = R::AvisoAntes, .causa = e.what()};
  } catch (...) {
    return {
        .aviso = std::string(kErrorInforme), .registro = R::AvisoAntes, .causa = std::string(kExcepcionDesconocida)};
  }
}

DesenlaceInforme OnButtonInformeMM(const addon::EstadoComplemento& estado, tarvo::VentanaHost* cercana,
                                   GeneraInforme& escritor) {
  // Tested here as well as in generarInforme because datosInforme can throw when a window lacks a
  // datum. With no sets the user gets the notice whatever the windows offer.
  if (estado.listadoConjuntosMM.empty()) return {.aviso = std::string(kSinConjuntosInforme)};
  return generarInforme(datosInforme(estado, cercana), escritor);
}

std::string textoAviso(const DesenlaceInforme& d) {
  if (!d.aviso) return {};
  // A text already in the user's words is not put through the translation a second time.
  std::string texto = d.avisoTraducido ? *d.aviso : addon::traducir(*d.aviso);
  if (!d.detalle.empty()) texto += "\n\n" + d.detalle;
  return texto;
}

void comunicarDesenlace(const DesenlaceInforme& d, const AvisoInforme& avisar) {
  using R = DesenlaceInforme::Registro;
  // The cause is passed as an argument and not as the format, so braces inside it are logged as
  // they are.
  if (d.registro == R::AvisoAntes) spdlog::default_logger()->warn("Exception: {}", d.causa);
  if (d.aviso) avisar(textoAviso(d));
  if (d.registro == R::InformacionDespues) spdlog::default_logger()->info("Exception: {}", d.causa);
}

}  // namespace ui
