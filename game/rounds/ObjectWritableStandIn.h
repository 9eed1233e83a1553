#pragma once
// Replaced by the object-saving half of the round-sets and progress issue
// (objects/EditorServices: IsObjectWritable beside SaveObject): whether the
// file that holds an object may be written; true when no list knows the
// object. Defined weak, so the real one takes its place once both are linked.
class CObject;

bool IsObjectWritable(CObject* object);
