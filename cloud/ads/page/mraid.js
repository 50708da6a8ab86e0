(function () {
  var bridge = window.mraidbridge = {};

  bridge.callNative = function (command) {
    var frame = document.createElement('IFRAME');
    frame.setAttribute('src', 'js-call:' + command);
    document.documentElement.appendChild(frame);
    frame.parentNode.removeChild(frame);
    frame = null;
  };

  bridge.close = function () {
    bridge.callNative('close');
  };

  bridge.expand = function (url, properties) {
    bridge.callNative('expand?url=' + encodeURIComponent(url || '') +
      '&width=' + properties.width + '&height=' + properties.height +
      '&useCustomClose=' + properties.useCustomClose);
  };

  bridge.open = function (url) {
    bridge.callNative('open?url=' + encodeURIComponent(url));
  };

  bridge.playVideo = function (url) {
    bridge.callNative('playVideo?url=' + encodeURIComponent(url));
  };

  bridge.useCustomClose = function (flag) {
    bridge.callNative('useCustomClose?useCustomClose=' + flag);
  };

  bridge.resize = function (p) {
    bridge.callNative('resize?width=' + p.width + '&height=' + p.height + '&offsetX=' + p.offsetX +
      '&offsetY=' + p.offsetY + '&customClosePosition=' + p.customClosePosition +
      '&allowOffscreen=' + p.allowOffscreen);
  };

  // Filled by the mraid object below.
  bridge.handlers = {};

  bridge.fireReadyEvent = function () {
    bridge.broadcast('ready');
  };

  bridge.fireChangeEvent = function (changes) {
    for (var name in changes) {
      if (changes.hasOwnProperty(name) && bridge.handlers[name]) {
        bridge.handlers[name](changes[name]);
      }
    }
  };

  bridge.fireErrorEvent = function (message, action) {
    bridge.broadcast('error', message, action);
  };
}());

(function () {
  var mraid = window.mraid = {};
  var bridge = window.mraidbridge;

  mraid.VERSION = '2.0';
  var STATES = mraid.STATES = {
    LOADING: 'loading', DEFAULT: 'default', RESIZED: 'resized', EXPANDED: 'expanded', HIDDEN: 'hidden'
  };
  var EVENTS = mraid.EVENTS = {
    ERROR: 'error', READY: 'ready', VIEWABLECHANGE: 'viewableChange', STATECHANGE: 'stateChange',
    SIZECHANGE: 'sizeChange'
  };
  mraid.CLOSE_BUTTON_POSITION = {
    TOPLEFT: 'top-left', TOPRIGHT: 'top-right', CENTER: 'center', BOTTOMLEFT: 'bottom-left',
    BOTTOMRIGHT: 'bottom-right', TOPCENTER: 'top-center', BOTTOMCENTER: 'bottom-center'
  };

  var resizeProperties = {
    width: -1, height: -1, offsetX: -1, offsetY: -1, customClosePosition: 'top-right', allowOffscreen: true
  };
  var resizePropertiesSet = false;
  var expandProperties = { width: -1, height: -1, useCustomClose: false, isModal: true };
  var expandSizeSet = false;
  var currentPosition = { x: 0, y: 0, width: 0, height: 0 };
  var defaultPosition = {};
  var maxSize = { width: 0, height: 0 };
  var screenSize = { width: -1, height: -1 };
  var orientationProperties = { allowOrientationChange: false, forceOrientation: 'none' };
  var supportedFeatures = {};
  var state = STATES.LOADING;
  var placementType = 'unknown';
  var viewable = false;
  var listeners = {};

  // The listeners of one event, keyed by their source text.
  function ListenerSet(event) {
    this.event = event;
    this.count = 0;
    var functions = {};
    this.add = function (listener) {
      var key = String(listener);
      if (!functions[key]) {
        functions[key] = listener;
        this.count++;
      }
    };
    this.remove = function (listener) {
      var key = String(listener);
      if (!functions[key]) {
        return false;
      }
      delete functions[key];
      this.count--;
      return true;
    };
    this.removeAll = function () {
      for (var key in functions) {
        if (functions.hasOwnProperty(key)) {
          this.remove(functions[key]);
        }
      }
    };
    this.broadcast = function (args) {
      for (var key in functions) {
        if (functions.hasOwnProperty(key)) {
          functions[key].apply({}, args);
        }
      }
    };
  }

  bridge.broadcast = function () {
    var args = Array.prototype.slice.call(arguments);
    var event = args.shift();
    try {
      if (listeners[event]) {
        listeners[event].broadcast(args);
      }
    } catch (e) {
      // A listener that throws ends this broadcast.
    }
  };

  function copy(from, into) {
    for (var key in from) {
      if (from.hasOwnProperty(key)) {
        into[key] = from[key];
      }
    }
  }

  bridge.handlers.state = function (value) {
    var previous = state;
    state = value;
    if (!(value === STATES.DEFAULT && previous === STATES.LOADING)) {
      bridge.broadcast(EVENTS.STATECHANGE, state);
    }
  };
  bridge.handlers.viewable = function (value) {
    viewable = value;
    bridge.broadcast(EVENTS.VIEWABLECHANGE, viewable);
  };
  bridge.handlers.expandProperties = function (value) {
    copy(value, expandProperties);
  };
  bridge.handlers.placementType = function (value) {
    placementType = value;
  };
  bridge.handlers.screenSize = function (value) {
    copy(value, screenSize);
  };
  bridge.handlers.currentPosition = function (value) {
    copy(value, currentPosition);
    if (!defaultPosition.width) {
      copy(value, defaultPosition);
    }
    bridge.broadcast(EVENTS.SIZECHANGE, value.width, value.height);
  };
  bridge.handlers.maxSize = function (value) {
    copy(value, maxSize);
    if (!expandSizeSet) {
      expandProperties.width = maxSize.width;
      expandProperties.height = maxSize.height;
    }
  };
  bridge.handlers.support = function (value) {
    copy(value, supportedFeatures);
  };

  function error(message, action) {
    bridge.fireErrorEvent(message, action);
  }

  function isNumber(value) {
    return !isNaN(value);
  }
  function isBool(value) {
    return value === true || value === false;
  }

  var expandValidators = {
    width: function (v) { return isNumber(v) && v >= 0; },
    height: function (v) { return isNumber(v) && v >= 0; },
    useCustomClose: isBool,
    isModal: isBool
  };
  var resizeValidators = {
    width: function (v) { return isNumber(v) && v >= 50; },
    height: function (v) { return isNumber(v) && v >= 50; },
    offsetX: isNumber,
    offsetY: isNumber,
    allowOffscreen: isBool,
    customClosePosition: function (v) { return typeof v === 'string'; }
  };

  function validate(properties, validators, action) {
    for (var name in properties) {
      if (!properties.hasOwnProperty(name)) {
        continue;
      }
      var validator = validators[name];
      if (!validator) {
        error('Invalid property specified - ' + name + '.', action);
        return false;
      }
      if (!validator(properties[name])) {
        error('Value of property ' + name + '<' + properties[name] + '> is not valid type.', action);
        return false;
      }
    }
    return true;
  }

  mraid.getVersion = function () {
    return mraid.VERSION;
  };

  mraid.addEventListener = function (event, listener) {
    if (!event || !listener) {
      error('Both event and listener are required.', 'addEventListener');
      return;
    }
    var known = false;
    for (var key in EVENTS) {
      if (EVENTS.hasOwnProperty(key) && EVENTS[key] === event) {
        known = true;
      }
    }
    if (!known) {
      error('Unknown event: ' + event, 'addEventListener');
      return;
    }
    if (!listeners[event]) {
      listeners[event] = new ListenerSet(event);
    }
    listeners[event].add(listener);
  };

  mraid.removeEventListener = function (event, listener) {
    if (!event) {
      error('Must specify an event.', 'removeEventListener');
      return;
    }
    if (listener) {
      if (!listeners[event]) {
        error('No listeners currently registered for event', 'removeEventListener');
        return;
      }
      listeners[event].remove(listener);
    } else if (listeners[event]) {
      listeners[event].removeAll();
    }
    if (listeners[event] && listeners[event].count === 0) {
      delete listeners[event];
    }
  };

  mraid.close = function () {
    if (state === STATES.HIDDEN) {
      error('Ad is already hidden', 'close');
      return;
    }
    bridge.close();
  };

  mraid.expand = function (url) {
    if (state === STATES.EXPANDED) {
      error('Ad is already expanded', 'expand');
      return;
    }
    bridge.expand(url, expandProperties);
  };

  mraid.getPlacementType = function () { return placementType; };
  mraid.getExpandProperties = function () { return expandProperties; };
  mraid.getState = function () { return state; };
  mraid.isViewable = function () { return viewable; };

  mraid.open = function (url) {
    if (!url) {
      error('URL is required.', 'open');
      return;
    }
    bridge.open(url);
  };

  mraid.setExpandProperties = function (properties) {
    if (!validate(properties, expandValidators, 'setExpandProperties')) {
      return;
    }
    if (properties.hasOwnProperty('width') || properties.hasOwnProperty('height')) {
      expandSizeSet = true;
    }
    ['width', 'height', 'useCustomClose'].forEach(function (name) {
      if (properties.hasOwnProperty(name)) {
        expandProperties[name] = properties[name];
      }
    });
  };

  mraid.useCustomClose = function (flag) {
    expandProperties.useCustomClose = flag;
    bridge.useCustomClose(flag);
  };

  mraid.resize = function () {
    if (state === STATES.EXPANDED) {
      error('Ad is in expanded state', 'resize');
      return;
    }
    if (!resizePropertiesSet) {
      error('Resize properties are not set', 'resize');
      return;
    }
    bridge.resize(resizeProperties);
  };

  mraid.supports = function (feature) {
    return supportedFeatures[feature];
  };

  mraid.getOrientationProperties = function () { return orientationProperties; };
  mraid.setOrientationProperties = function () {
    error('setOrientationProperties not supported', 'setOrientationProperties');
  };
  mraid.getResizeProperties = function () { return resizeProperties; };

  mraid.setResizeProperties = function (properties) {
    if (!validate(properties, resizeValidators, 'setResizeProperties')) {
      return;
    }
    ['width', 'height', 'offsetX', 'offsetY', 'customClosePosition', 'allowOffscreen'].forEach(function (name) {
      if (properties.hasOwnProperty(name)) {
        resizeProperties[name] = properties[name];
      }
    });
    resizePropertiesSet = true;
  };

  mraid.playVideo = function (url) {
    bridge.playVideo(url);
  };

  mraid.getMaxSize = function () { return maxSize; };
  mraid.getScreenSize = function () { return screenSize; };
  mraid.getCurrentPosition = function () { return currentPosition; };
  mraid.getDefaultPosition = function () { return defaultPosition; };

  mraid.createCalendarEvent = function () {
    error('createCalendarEvent is not supported', 'createCalendarEvent');
  };
  mraid.storePicture = function () {
    error('storePicture is not supported', 'storePicture');
  };
}());
