#pragma once
// The object model's player texts in English, until localised texts join the
// engine; each is registered there under the same English wording.

// Title of the report about an unknown or abstract class name in a file.
inline const char* ObjectTextStandIn_FatalErrorTitle() { return "FATAL ERROR!"; }

// Registered beside the title; nothing in the object model shows it.
inline const char* ObjectTextStandIn_CorruptedData()
{
    return "The executable or data file appears to have become corrupted. Please reinstall the product, or "
           "contact the vendor for assistance.";
}
