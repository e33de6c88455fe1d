// The browser services the web back end calls from C++: saved data in localStorage, page lifecycle,
// the back gesture, audio unlocking, links, sharing and the phone's keyboard.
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

  // The screen's safe insets in CSS pixels (left, top, right, bottom), as the page's #safe element
  // takes them from env(safe-area-inset-*): 0 where the browser gives none.
  zellory_web_safe_insets: function(out) {
    var safe = document.getElementById('safe');
    var style = safe ? getComputedStyle(safe) : null;
    ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom'].forEach(function(side, k) {
      HEAPF32[(out >> 2) + k] = style ? parseFloat(style[side]) || 0 : 0;
    });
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

  // A share runs on the browser's promises; its outcome waits here until the next frame reads it
  // (the numbers are WebShareSheet::Outcome).
  $zelloryShare__deps: ['$FS'],
  $zelloryShare: {
    outcomes: [],
    Done: function(outcome) { zelloryShare.outcomes.push(outcome); },
    Picture: function(path) {
      if (!path) return null;
      try {
        return new File([FS.readFile(path)], path.substring(path.lastIndexOf('/') + 1), {type: 'image/png'});
      } catch (e) {
        console.warn('Zellory: the share picture ' + path + ' could not be read (' + e + ')');
        return null;
      }
    },
    Start: function(text, picture) {
      var s = zelloryShare;
      var data = picture ? {text: text, files: [picture]} : {text: text};
      var sharable = typeof navigator.share === 'function' &&
          (!picture || (typeof navigator.canShare === 'function' && navigator.canShare({files: [picture]})));
      if (!sharable) return s.Save(text, picture);
      navigator.share(data).then(function() { s.Done(1); }, function(e) {
        if (e && e.name === 'AbortError') return s.Done(2);
        console.warn('Zellory: the share sheet refused (' + e + '); the picture is downloaded instead');
        s.Save(text, picture);
      });
    },
    // The picture as a download and the text on the clipboard.
    Save: function(text, picture) {
      var s = zelloryShare;
      if (picture) {
        var url = URL.createObjectURL(picture);
        var link = document.createElement('a');
        link.href = url;
        link.download = picture.name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
      }
      var copy = navigator.clipboard && navigator.clipboard.writeText;
      (copy ? navigator.clipboard.writeText(text) : Promise.reject(new Error('no clipboard'))).then(function() {
        s.Done(3);
      }, function(e) {
        console.warn('Zellory: the share text could not be copied (' + e + ')');
        s.Done(4);
      });
    },
  },

  zellory_web_share__deps: ['$zelloryShare'],
  zellory_web_share: function(textPtr, pathPtr) {
    zelloryShare.Start(UTF8ToString(textPtr), zelloryShare.Picture(UTF8ToString(pathPtr)));
  },

  zellory_web_share_outcome__deps: ['$zelloryShare'],
  zellory_web_share_outcome: function() {
    return zelloryShare.outcomes.length ? zelloryShare.outcomes.shift() : 0;
  },

  // A hidden text box over the canvas takes the focus while a text field of the game has it, so a
  // phone opens its keyboard; what it holds is passed on as typed characters and backspaces (a
  // phone's keyboard sends no usable key events). Enter or leaving the box ends the typing.
  $zelloryTyping: {
    box: null,
    active: false,
    held: [],  // the code points the game's field holds
  },

  zellory_web_typing_listen__deps: ['$zelloryTyping'],
  zellory_web_typing_listen: function(typed, ended, arg) {
    var t = zelloryTyping;
    var box = document.createElement('input');
    box.type = 'text';
    box.id = 'typing';
    box.autocomplete = 'off';
    box.setAttribute('autocapitalize', 'off');
    box.setAttribute('aria-hidden', 'true');
    box.style.cssText = 'position:fixed;left:50%;top:40%;width:1px;height:1px;opacity:0;border:0;padding:0;' +
        'font-size:16px;pointer-events:none;';  // 16 px: phones zoom into smaller text
    var end = function() {
      if (!t.active) return;
      t.active = false;
      {{{ makeDynCall('vii', 'ended') }}}(arg, 0);
    };
    box.addEventListener('input', function() {
      if (!t.active) return;
      var now = Array.from(box.value);
      var same = 0;
      while (same < now.length && same < t.held.length && now[same] === t.held[same]) ++same;
      for (var k = same; k < t.held.length; ++k) {{{ makeDynCall('vii', 'typed') }}}(arg, 0);
      for (var k = same; k < now.length; ++k) {{{ makeDynCall('vii', 'typed') }}}(arg, now[k].codePointAt(0));
      t.held = now;
    });
    box.addEventListener('keydown', function(e) { if (e.key === 'Enter') box.blur(); });
    box.addEventListener('blur', end);
    document.body.appendChild(box);
    t.box = box;
  },

  zellory_web_typing_start__deps: ['$zelloryTyping'],
  zellory_web_typing_start: function(textPtr, limit) {
    var t = zelloryTyping;
    if (!t.box) return;
    t.held = Array.from(UTF8ToString(textPtr));
    t.box.value = t.held.join('');
    t.box.maxLength = limit;
    t.active = true;
    t.box.focus({preventScroll: true});
  },

  zellory_web_typing_stop__deps: ['$zelloryTyping'],
  zellory_web_typing_stop: function() {
    var t = zelloryTyping;
    t.active = false;
    if (t.box && document.activeElement === t.box) t.box.blur();
  },

  zellory_web_closed: function() {
    if (typeof Module['onClosed'] === 'function') Module['onClosed']();
  },
});
