#pragma once

class KaObject;

// Hands object over for deletion at the end of the current frame; it stays usable until
// then. Null is accepted (and skipped by the drain). An object already waiting in the list
// is not queued a second time, so it is deleted once.
void queueDeferredDeletion(KaObject* object);

// Deletes every queued object, first queued first, including objects queued by the
// destructors that run meanwhile; the list is empty afterwards and keeps its storage.
// The frame function calls it as its very last step.
void deleteDeferredObjects();

// Objects waiting in the list (null entries included).
unsigned deferredObjectCount();
