/*
 * Registers the class as an abstract child record of CObject.
 */
#include "objects/CClassThatCanNotBeConstructedOrDerivedFrom.h"

IMPLEMENT_ABSTRACT_CLASS(CClassThatCanNotBeConstructedOrDerivedFrom, CObject, 0.0f, nullptr);
