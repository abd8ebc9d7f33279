#pragma once
// Everything of the reactive library in one include. Main thread only: nothing here is synchronised.

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/FrameObservables.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/ObservableAsync.h"
#include "Platform/Reactive/Observer.h"
#include "Platform/Reactive/ReactiveCollection.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/ReadOnlyReactiveProperty.h"
#include "Platform/Reactive/ReplaySubject.h"
#include "Platform/Reactive/SerialDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Subscription.h"
#include "Platform/Reactive/Unit.h"
