// What each family of savings sheets computes from its action's set and sends to the server.
#pragma once

#include "caes/fichas.hpp"

namespace caes::calculos {

// The sheets whose calculation converts the action's set first (convierteEnCasoBase) compute the
// rest from the improved project the set then holds: each `...TrasConversion` is that rest.

// Envelope reform over 25 per cent: K before and after, the base project's envelope area.
void reformaMas25(Ficha& f);
void reformaMas25TrasConversion(Ficha& f);
core::Value datosReformaMas25(const Ficha& f);
// Envelope reform up to 25 per cent: mean U of the insulated families before and after.
void reformaMenos25(Ficha& f);
void reformaMenos25TrasConversion(Ficha& f);
core::Value datosReformaMenos25(const Ficha& f);
// Deep renovation: final energy before and after.
void rehabilitacionProfunda(Ficha& f);
core::Value datosRehabilitacionProfunda(const Ficha& f);
std::string justificacionRehabilitacionProfunda(const Ficha& f);
// Solar thermal hot water: the solar energy before and after.
void solarTermica(Ficha& f);
void solarTermicaTrasConversion(Ficha& f);
core::Value datosSolarTermica(const Ficha& f);
// Boiler replaced by heat pumps: demands, served area and seasonal performance of the new pumps.
void bombaDeCalor(Ficha& f);
core::Value datosBombaDeCalor(const Ficha& f);
// Window renewal: one row per opening whose transmittance changed.
void renovacionHuecos(Ficha& f);
void renovacionHuecosTrasConversion(Ficha& f);
core::Value datosRenovacionHuecos(const Ficha& f);
std::string justificacionRenovacionHuecos(const Ficha& f);
// LED lighting: installed power before and after.
void luminariasLED(Ficha& f);
core::Value datosLuminariasLED(const Ficha& f);

// The two headings with the base-case and improved-case texts between them.
std::string justificacion(const std::string& antes, const std::string& despues);

}  // namespace caes::calculos
