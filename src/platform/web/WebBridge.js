// The browser services the web back end calls from C++: saved data in localStorage, page lifecycle,
// the back gesture, audio unlocking and links.
mergeInto(LibraryManager.library, {
  // Saved games and preferences are files under one data folder in emscripten's memory file
  // system, each mirrored in the page's localStorage under "zellory:" and its path. A localStorage
  // write is synchronous and whole, so a save made while the tab closes lands completely or not at
  // all, and the previous one stays whole.
  $zelloryStorage: {
    root: '',
    changed: {},  // paths written, renamed to or removed since the last flush
    prefix: 'zellory:',
    Encode: function(bytes) {
      try {
        return 't' + new TextDecoder('utf-8', {fatal: true}).decode(bytes);
      } catch (e) {
        var binary = '';
        for (var k = 0; k < bytes.length; ++k) binary += String.fromCharCode(bytes[k]);
        return 'b' + btoa(binary);
      }
    },
    Decode: function(text) {
      if (text[0] === 't') return new TextEncoder().encode(text.substring(1));
      var binary = atob(text.substring(1));
      var bytes = new Uint8Array(binary.length);
      for (var k = 0; k < binary.length; ++k) bytes[k] = binary.charCodeAt(k);
      return bytes;
    },
    Load: function() {
      var s = zelloryStorage;
      for (var k = 0; k < localStorage.length; ++k) {
        var key = localStorage.key(k);
        if (key.indexOf(s.prefix + s.root + '/') !== 0) continue;
        var path = key.substring(s.prefix.length);
        try {
          FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
          FS.writeFile(path, s.Decode(localStorage.getItem(key)));
        } catch (e) {
          console.warn('Zellory: the saved file ' + path + ' could not be read back (' + e + ')');
        }
      }
    },
    Watch: function() {
      var s = zelloryStorage;
      var note = function(original, pathsOf) {
        return function() {
          var result = original.apply(FS, arguments);
          pathsOf.apply(null, arguments).forEach(function(path) {
            if (typeof path === 'string' && path.indexOf(s.root + '/') === 0) s.changed[path] = true;
          });
          return result;
        };
      };
      FS.write = note(FS.write, function(stream) { return [stream && stream.path]; });
      FS.rename = note(FS.rename, function(from, to) { return [from, to]; });
      FS.unlink = note(FS.unlink, function(path) { return [path]; });
    },
    Flush: function() {
      var s = zelloryStorage;
      for (var path in s.changed) {
        var key = s.prefix + path;
        try {
          var stat = FS.analyzePath(path);
          if (stat.exists && FS.isFile(stat.object.mode)) {
            localStorage.setItem(key, s.Encode(FS.readFile(path)));
          } else {
            localStorage.removeItem(key);
          }
        } catch (e) {
          console.warn('Zellory: ' + path + ' could not be saved in the browser (' + e + ')');
        }
      }
      s.changed = {};
    },
  },

  zellory_web_mount__deps: ['$zelloryStorage', '$FS'],
  zellory_web_mount: function(rootPtr) {
    zelloryStorage.root = UTF8ToString(rootPtr);
    FS.mkdirTree(zelloryStorage.root);
    try {
      zelloryStorage.Load();
    } catch (e) {
      console.warn('Zellory: no browser storage (' + e + '); this visit is not kept');
    }
    zelloryStorage.Watch();
  },

  zellory_web_flush__deps: ['$zelloryStorage', '$FS'],
  zellory_web_flush: function() { zelloryStorage.Flush(); },

  // pagehide/pageshow report the page going away and coming back (visibilitychange is read through
  // html5.h); a history entry of our own turns the browser's back gesture into the back key.
  zellory_web_listen: function(shown, back, arg) {
    var call = function(f, value) { {{{ makeDynCall('vii', 'f') }}}(arg, value); };
    window.addEventListener('pagehide', function() { call(shown, 0); });
    window.addEventListener('pageshow', function() { call(shown, document.visibilityState === 'visible' ? 1 : 0); });
    history.pushState({zellory: true}, '');
    window.addEventListener('popstate', function() {
      history.pushState({zellory: true}, '');
      call(back, 0);
    });
  },

  $zelloryAudio__deps: ['$AL'],
  $zelloryAudio: {
    hidden: false,
    Each: function(action) {
      for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx) action(context.audioCtx);
      }
    },
  },

  // Browsers keep audio suspended until a gesture that counts as one (a touch that ends, a click, a key).
  zellory_web_unlock_audio__deps: ['$zelloryAudio'],
  zellory_web_unlock_audio: function() {
    var resume = function() {
      if (zelloryAudio.hidden) return;
      zelloryAudio.Each(function(audio) { if (audio.state === 'suspended') audio.resume(); });
    };
    ['touchend', 'pointerup', 'click', 'keydown'].forEach(function(name) {
      window.addEventListener(name, resume, {capture: true, passive: true});
    });
    Module['audioStates'] = function() {  // for the page's test hook
      var states = [];
      zelloryAudio.Each(function(audio) { states.push(audio.state); });
      return states;
    };
  },

  // A hidden page falls silent, as an app does when another takes the screen.
  zellory_web_audio_shown__deps: ['$zelloryAudio'],
  zellory_web_audio_shown: function(shown) {
    zelloryAudio.hidden = !shown;
    zelloryAudio.Each(function(audio) {
      if (shown && audio.state === 'suspended') audio.resume();
      if (!shown && audio.state === 'running') audio.suspend();
    });
  },

  zellory_web_open: function(urlPtr) {
    var url = UTF8ToString(urlPtr);
    if (/^mailto:/i.test(url)) {
      window.location.href = url;
    } else {
      window.open(url, '_blank', 'noopener');
    }
  },

  zellory_web_closed: function() {
    if (typeof Module['onClosed'] === 'function') Module['onClosed']();
  },
});
