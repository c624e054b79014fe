#pragma once

#include <functional>

class Rueckfragen;

// Runs an action of the user; database errors are shown, never thrown into the event loop.
void Sicher(Rueckfragen& fragen, const std::function<void()>& aktion);
